// Frames paced at 60 a second, as the game runs them, on the main menu, the gallery and the
// roulette: the game's frame work with the store writing on its own thread, against the same
// frames with the synchronous store (each frame's commit written before the frame ends). The
// "StampsEveryFrame" rows add what the status strip did before its stamps were written once a
// second: three changed keys in every frame's commit. The "BackToBack" row runs the same frames
// with no wait between them, so that its caches stay warm: what a paced frame costs beyond it is
// the price of starting cold after 16 ms of sleep. The "MillisecondSleeps" row sleeps 1 ms between
// the same frames, which tells the length of the sleep from the sleep itself. Only the frame's
// work is timed, not the wait
// for the next frame; p50_us and p99_us are per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../../tests/support/headless_game.hpp"
#include "../../tests/support/temp_dir.hpp"
#include "engine/log.hpp"

namespace purrlens {
namespace {

constexpr auto kFramePeriod = std::chrono::microseconds(16'667);
constexpr int kPacedFrames = 600;  // ten seconds of play per row

using test::HeadlessGame;

// What the status strip did before its stamps were written once a second.
void StampClocks(HeadlessGame& game) {
    const std::string now = std::to_string(game.clock().NowTicks());
    for (const char* key : {"minite_for_energy", "minite_for_rullet", "minite_for_gifts"})
        game.store().SetString(key, now);
}

enum class Pacing { SixtyASecond, ThousandASecond, BackToBack };

void PacedFrames(benchmark::State& state, const std::string& scene, SqliteSettingsStore::Mode mode,
                 bool stampsEveryFrame = false, Pacing pacing = Pacing::SixtyASecond) {
    Log::SetStderrLevel(LogLevel::Error);
    test::TempDir data;
    HeadlessGame game(data.path(), mode);
    game.GoTo(scene);
    std::vector<double> micros;
    micros.reserve(kPacedFrames);
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (pacing != Pacing::BackToBack) std::this_thread::sleep_until(next);
        next += pacing == Pacing::ThousandASecond ? std::chrono::microseconds(1000) : kFramePeriod;
        const auto start = std::chrono::steady_clock::now();
        if (stampsEveryFrame) StampClocks(game);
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

using Mode = SqliteSettingsStore::Mode;
void BM_PacedFrame_MainMenu_StoreThread(benchmark::State& s) {
    PacedFrames(s, "main", Mode::OwnThread);
}
void BM_PacedFrame_MainMenu_StoreThread_BackToBack(benchmark::State& s) {
    PacedFrames(s, "main", Mode::OwnThread, false, Pacing::BackToBack);
}
void BM_PacedFrame_MainMenu_StoreThread_MillisecondSleeps(benchmark::State& s) {
    PacedFrames(s, "main", Mode::OwnThread, false, Pacing::ThousandASecond);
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
PACED(BM_PacedFrame_MainMenu_StoreThread_BackToBack);
PACED(BM_PacedFrame_MainMenu_StoreThread_MillisecondSleeps);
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
