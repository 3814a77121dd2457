// Frames paced at 60 a second, as the game runs them, on the main menu, the gallery and the
// roulette: the game's frame work with the store writing on its own thread, against the same
// frames with the synchronous store (each frame's commit written before the frame ends). The
// "StampsEveryFrame" rows add what the status strip did before its stamps were written once a
// second: three changed keys in every frame's commit. Only the frame's work is timed, not the
// wait for the next frame; p50_us and p99_us are per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/game.hpp"
#include "engine/log.hpp"
#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "services/ads/main_thread_queue.hpp"

namespace purrlens {
namespace {

namespace fs = std::filesystem;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr auto kFramePeriod = std::chrono::microseconds(16'667);
constexpr int kPacedFrames = 600;  // ten seconds of play per row

class PacedGame final {
public:
    PacedGame(const fs::path& data, SqliteSettingsStore::Mode mode)
        : _platform(data), _clock(*ToTicks(DateTime{2026, 3, 1, 10, 0, 0})) {
        GameOptions options;
        options.dataDir = data;
        options.seed = 7;
        options.scripted = true;
        options.store.mode = mode;
        _game = std::make_unique<Game>(_platform, _clock, options);
    }
    ~PacedGame() {
        _game.reset();
        OrvaneAds::Scripts::Common::MainThreadQueue::Clear();
    }
    PacedGame(const PacedGame&) = delete;
    PacedGame& operator=(const PacedGame&) = delete;

    Engine& engine() { return _game->engine(); }
    void StampClocks() {
        const std::string now = std::to_string(_clock.NowTicks());
        for (const char* key : {"minite_for_energy", "minite_for_rullet", "minite_for_gifts"})
            _game->store().SetString(key, now);
    }
    void Frame() {
        _game->Frame(kFrameSeconds);
        _clock.AdvanceSeconds(kFrameSeconds);
    }
    void UntilScene(const std::string& scene) {
        for (int i = 0; engine().CurrentScene() != scene; ++i) {
            if (i > 60 * 60 || engine().FatalError()) throw std::runtime_error("never reached " + scene);
            Frame();
        }
    }
    void Tap(const std::string& name) {
        engine().input().QueueTapOn(name);
        Frame();
    }
    void GoTo(const std::string& scene) {
        UntilScene("main");
        if (scene != "main") {
            Tap("Start");
            UntilScene("selected");
            Tap(scene == "gallery" ? "Go_gallery" : "Go_rullet");
            UntilScene(scene);
        }
        for (int i = 0; i < 120; ++i) Frame();  // opening animations settle
    }

private:
    HeadlessPlatform _platform;
    ManualWallClock _clock;
    std::unique_ptr<Game> _game;
};

void PacedFrames(benchmark::State& state, const std::string& scene, SqliteSettingsStore::Mode mode,
                 bool stampsEveryFrame = false) {
    Log::SetStderrLevel(LogLevel::Error);
    std::random_device rd;
    const fs::path data =
        fs::temp_directory_path() / ("purrlens-bench-" + std::to_string(rd()) + std::to_string(rd()));
    {
        PacedGame game(data, mode);
        game.GoTo(scene);
        std::vector<double> micros;
        micros.reserve(kPacedFrames);
        auto next = std::chrono::steady_clock::now();
        for (auto _ : state) {
            std::this_thread::sleep_until(next);
            next += kFramePeriod;
            const auto start = std::chrono::steady_clock::now();
            if (stampsEveryFrame) game.StampClocks();
            game.Frame();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(took.count());
            micros.push_back(took.count() * 1e6);
        }
        if (game.engine().CurrentScene() != scene) state.SkipWithError(("left " + scene).c_str());
        std::sort(micros.begin(), micros.end());
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}

using Mode = SqliteSettingsStore::Mode;
void BM_PacedFrame_MainMenu_StoreThread(benchmark::State& s) {
    PacedFrames(s, "main", Mode::OwnThread);
}
void BM_PacedFrame_MainMenu_SynchronousStore(benchmark::State& s) {
    PacedFrames(s, "main", Mode::Inline);
}
void BM_PacedFrame_MainMenu_StoreThread_StampsEveryFrame(benchmark::State& s) {
    PacedFrames(s, "main", Mode::OwnThread, true);
}
void BM_PacedFrame_MainMenu_SynchronousStore_StampsEveryFrame(benchmark::State& s) {
    PacedFrames(s, "main", Mode::Inline, true);
}
void BM_PacedFrame_Gallery_StoreThread(benchmark::State& s) {
    PacedFrames(s, "gallery", Mode::OwnThread);
}
void BM_PacedFrame_Gallery_SynchronousStore(benchmark::State& s) {
    PacedFrames(s, "gallery", Mode::Inline);
}
void BM_PacedFrame_Roulette_StoreThread(benchmark::State& s) {
    PacedFrames(s, "rullet", Mode::OwnThread);
}
void BM_PacedFrame_Roulette_SynchronousStore(benchmark::State& s) {
    PacedFrames(s, "rullet", Mode::Inline);
}

#define PACED(name) BENCHMARK(name)->UseManualTime()->Iterations(kPacedFrames)->Unit(benchmark::kMicrosecond)
PACED(BM_PacedFrame_MainMenu_StoreThread);
PACED(BM_PacedFrame_MainMenu_SynchronousStore);
PACED(BM_PacedFrame_MainMenu_StoreThread_StampsEveryFrame);
PACED(BM_PacedFrame_MainMenu_SynchronousStore_StampsEveryFrame);
PACED(BM_PacedFrame_Gallery_StoreThread);
PACED(BM_PacedFrame_Gallery_SynchronousStore);
PACED(BM_PacedFrame_Roulette_StoreThread);
PACED(BM_PacedFrame_Roulette_SynchronousStore);
#undef PACED

}  // namespace
}  // namespace purrlens
