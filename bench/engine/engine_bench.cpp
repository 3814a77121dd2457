// The game's own frame and load costs on the headless back end, with the real scenes, services
// and SQLite store as the app builds them, each against a named alternative:
//   a main-menu frame and a gallery frame   against a frame of an empty scene on the bare engine
//     (with the frame thread's heap allocations per frame);
//   loading the largest scene               against loading the smallest screen;
//   start to the first frame, first start   against a returning player's start.
// Files go under TMPDIR (or the system temp folder).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

// GCC 12 takes the inlined replacement delete's free() for a mismatch with the new it replaced.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "../../tests/support/counting_new.hpp"
#pragma GCC diagnostic pop
#include "../../tests/support/headless_game.hpp"
#include "../../tests/support/temp_dir.hpp"
#include "app/game.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "services/ads/main_thread_queue.hpp"
#include "store/sqlite_settings_store.hpp"

namespace purrlens {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
const fs::path kAssets = PURRLENS_ASSETS_DIR;
// The first scene starts the services, so it is no screen to load again and again.
const std::string kFirstScene = Game::kFirstScene;

std::int64_t StartTicks() {
    return *ToTicks(DateTime{2026, 3, 1, 10, 0, 0});
}

using test::HeadlessGame;

void Quiet() {
    Log::SetStderrLevel(LogLevel::Error);
}

void ScreenFrame(benchmark::State& state, const std::string& scene) {
    Quiet();
    test::TempDir dir;
    HeadlessGame game(dir / "data");
    game.GoTo(scene);
    std::size_t allocations = 0;
    for (auto _ : state) allocations += test::AllocationsDuring([&] { game.Frame(); });
    // Heap allocations of the frame thread per frame; a steady frame's own goal is none.
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (game.engine().CurrentScene() != scene) state.SkipWithError(("left " + scene).c_str());
}

void BM_Frame_MainMenu(benchmark::State& state) {
    ScreenFrame(state, "main");
}
void BM_Frame_Gallery(benchmark::State& state) {
    ScreenFrame(state, "gallery");
}

// The alternative: the engine's own frame with nothing in it, on the same kind of store.
void BM_Frame_EmptySceneBareEngine(benchmark::State& state) {
    Quiet();
    test::TempDir dir;
    fs::create_directories(dir / "assets/scenes");
    std::ofstream(dir / "assets/scenes/empty.json") << R"({"objects": []})";
    HeadlessPlatform platform(dir / "data");
    SqliteSettingsStore store(dir / "data/settings.db");
    ManualWallClock clock(StartTicks());
    Engine engine(platform, store, clock, dir / "assets");
    engine.LoadSceneNow("empty");
    for (auto _ : state) {
        engine.RunFrame(kFrame);
        clock.AdvanceSeconds(kFrame);
    }
}

// Screens by the size of their scene file.
std::string SceneBySize(bool largest) {
    std::string best;
    std::uintmax_t bestSize = 0;
    for (const auto& entry : fs::directory_iterator(kAssets / "scenes")) {
        if (entry.path().extension() != ".json" || entry.path().stem() == kFirstScene) continue;
        const auto size = entry.file_size();
        if (best.empty() || (largest ? size > bestSize : size < bestSize)) {
            best = entry.path().stem().string();
            bestSize = size;
        }
    }
    return best;
}

// A load replaces the current scene and runs the new screen's first frame (its set-up).
void SceneLoad(benchmark::State& state, const std::string& scene) {
    Quiet();
    test::TempDir dir;
    HeadlessGame game(dir / "data");
    game.GoTo("main");
    state.SetLabel(scene + ".json, " + std::to_string(fs::file_size(kAssets / "scenes" / (scene + ".json"))) +
                   " bytes");
    for (auto _ : state) {
        game.engine().LoadSceneNow(scene);
        game.Frame();
    }
    if (game.engine().FatalError()) state.SkipWithError(game.engine().FatalError()->c_str());
}

void BM_SceneLoad_Largest(benchmark::State& state) {
    SceneLoad(state, SceneBySize(true));
}
void BM_SceneLoad_Smallest(benchmark::State& state) {
    SceneLoad(state, SceneBySize(false));
}

// From opening the store to the end of the first frame of the first scene.
void StartToFirstFrame(benchmark::State& state, bool returning) {
    Quiet();
    test::TempDir dir;
    const fs::path saved = dir / "saved";
    if (returning) {
        // A player who has played: the store holds the traits, the clocks and some progress.
        HeadlessGame game(saved);
        game.GoTo("main");
    }
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = dir / ("run" + std::to_string(run++));
        fs::create_directories(data);
        if (returning) fs::copy_file(saved / "settings.db", data / "settings.db");
        state.ResumeTiming();
        {
            HeadlessGame game(data);
            game.Frame();
            state.PauseTiming();
        }
        fs::remove_all(data);
        state.ResumeTiming();
    }
}

void BM_StartToFirstFrame_FirstStart(benchmark::State& state) {
    StartToFirstFrame(state, false);
}
void BM_StartToFirstFrame_ReturningPlayer(benchmark::State& state) {
    StartToFirstFrame(state, true);
}

BENCHMARK(BM_Frame_MainMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_Gallery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_EmptySceneBareEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneLoad_Largest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoad_Smallest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrame_FirstStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrame_ReturningPlayer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace purrlens

BENCHMARK_MAIN();
