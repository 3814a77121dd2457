// Costs a player sees on the desktop, each against today's way in the same run:
//   a drawn main-menu frame in a window of 720 x 1280 and of 1080 x 1920 on the software renderer,
//     the canvas drawn at the window's pixels   against   drawn at 720 x 1280 and copied scaled;
//   the longest frame of a change from the menu to each screen, its pictures made on the sprite
//     cache's threads while the previous picture shows   against   rasterised when first drawn;
//   the peak memory of a tour of every screen, both of those together against neither;
//   the window's pixels shown as they are   against   through a GPU texture, as SDL does unless
//     told otherwise (a GL driver loaded, the frame uploaded each time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <thread>

#include "menu_game.hpp"

namespace purrlens {
namespace {

using SteadyClock = std::chrono::steady_clock;

// SDL reads the hint from the environment before the game's own setting.
struct GpuPresented {
    explicit GpuPresented(bool on) : on(on) {
        if (on) setenv("SDL_FRAMEBUFFER_ACCELERATION", "1", 1);
    }
    ~GpuPresented() {
        if (on) unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    }
    bool on;
};

void WindowFrame(benchmark::State& state, bool atWindowSize, bool gpuPresented = false) {
    const GpuPresented present(gpuPresented);
    MenuGame menu({static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true, atWindowSize});
    for (int i = 0; i < 60; ++i) menu.StepAndDraw();  // the bars and every picture made once
    const int before = menu.Rasterisations();
    for (auto _ : state) {
        menu.Step();
        menu.Draw();
    }
    state.counters["rasterised"] = menu.Rasterisations() - before;
}

void BM_WindowFrame_AtWindowPixels(benchmark::State& state) {
    WindowFrame(state, true);
}
void BM_WindowFrame_ScaledCopy(benchmark::State& state) {
    WindowFrame(state, false);
}
void BM_WindowFrame_AtWindowPixels_GpuPresented(benchmark::State& state) {
    WindowFrame(state, true, true);
}
BENCHMARK(BM_WindowFrame_AtWindowPixels)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_WindowFrame_ScaledCopy)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_WindowFrame_AtWindowPixels_GpuPresented)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

// The screens a player opens from the menu, by their scene names.
const char* const kScreens[] = {"selected", "game", "end", "gallery", "rullet", "shop", "achivment"};

// One iteration: from the menu, the screen is asked for and frames run paced at 60 a second until
// the new screen is drawn; the time is that of the longest of those frames, the stall a player
// would see. With pictures made ahead, the window keeps the previous picture until the screen's
// pictures are made (held frames). Then the menu is back and the screen's pictures are left to age
// out of the cache, so every iteration opens it for the first time, from a menu shown for 1 s.
void OpenScreen(benchmark::State& state, bool warm) {
    const std::string screen = kScreens[state.range(0)];
    state.SetLabel(screen);
    MenuGame menu({720, 1280, warm, true});
    int rasterised = 0, held = 0, frames = 0;
    double shown = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) menu.StepAndDraw();  // the menu shown a while, its pictures made
        menu.engine().LoadSceneAsync(screen);
        const int before = menu.Rasterisations(), heldBefore = menu.sdl().Rehearsed();
        double longest = 0;
        for (bool drawn = false; !drawn; ++frames) {
            const auto next = SteadyClock::now() + std::chrono::microseconds(16667);
            const auto start = SteadyClock::now();
            menu.StepAndDraw();
            const double took = std::chrono::duration<double>(SteadyClock::now() - start).count();
            longest = std::max(longest, took);
            drawn = menu.engine().CurrentScene() == screen && menu.sdl().DrewLastFrame();
            if (drawn) shown += took;
            std::this_thread::sleep_until(next);
        }
        state.SetIterationTime(longest);
        rasterised += menu.Rasterisations() - before;
        held += menu.sdl().Rehearsed() - heldBefore;
        menu.engine().LoadSceneNow("main");
        for (std::uint64_t i = 0; i < SpriteCache::kEvictAfterFrames + 120; ++i) {
            menu.Step();
            menu.sdl().KeepTime(menu.engine());
        }
    }
    const auto perIteration = benchmark::Counter::kAvgIterations;
    state.counters["rasterised_in_frames"] = benchmark::Counter(rasterised, perIteration);
    state.counters["held_frames"] = benchmark::Counter(held, perIteration);
    state.counters["frames_to_show"] = benchmark::Counter(frames, perIteration);
    state.counters["shown_frame_ms"] = benchmark::Counter(shown * 1000, perIteration);
}

void BM_OpenScreen_Warm(benchmark::State& state) {
    OpenScreen(state, true);
}
void BM_OpenScreen_Cold(benchmark::State& state) {
    OpenScreen(state, false);
}
BENCHMARK(BM_OpenScreen_Warm)
    ->DenseRange(0, std::size(kScreens) - 1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScreen_Cold)
    ->DenseRange(0, std::size(kScreens) - 1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace purrlens

namespace purrlens {
namespace {

// Peak resident memory of a windowed 720 x 1280 game after a tour of every screen, each screen
// drawn for 2 s. Each tour is a fresh run of this program (--tour=...), so its peak is its own:
// a forked child would start with whatever this process holds from the rows before. The
// alternative is today's drawing: the canvas at 720 x 1280 copied scaled, pictures rasterised
// when first drawn. A second alternative draws as today and shows the window through a GPU texture.
void TourPeakMemory(benchmark::State& state, bool current, bool gpuPresented = false) {
    const GpuPresented present(gpuPresented);
    std::string command = std::filesystem::read_symlink("/proc/self/exe").string();
    command.insert(command.begin(), '\'');
    command += current ? "' --tour=current" : "' --tour=cold";
    double peakMb = 0;
    for (auto _ : state) {
        FILE* tour = popen(command.c_str(), "r");
        double peakKb = 0;
        char line[256];
        while (tour && std::fgets(line, sizeof line, tour))
            if (std::sscanf(line, "peak_kB %lf", &peakKb) == 1) continue;
        if (!tour || pclose(tour) != 0 || peakKb <= 0) {
            state.SkipWithError("the tour failed");
            return;
        }
        peakMb = std::max(peakMb, peakKb / 1024);
    }
    state.counters["peak_MB"] = peakMb;
}

void BM_TourPeakMemory_Current(benchmark::State& state) {
    TourPeakMemory(state, true);
}
void BM_TourPeakMemory_ColdScaledCopy(benchmark::State& state) {
    TourPeakMemory(state, false);
}
void BM_TourPeakMemory_GpuPresented(benchmark::State& state) {
    TourPeakMemory(state, true, true);
}
BENCHMARK(BM_TourPeakMemory_Current)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TourPeakMemory_ColdScaledCopy)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TourPeakMemory_GpuPresented)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The tour itself, in a program of its own; prints the peak as "peak_kB N".
int Tour(const std::string& mode) {
    const bool current = mode == "current";
    try {
        MenuGame menu({720, 1280, current, current});
        for (const char* screen : kScreens) {
            menu.engine().LoadSceneAsync(screen);
            for (int i = 0; i < 600 && menu.engine().CurrentScene() != screen; ++i) menu.StepAndDraw();
            for (int i = 0; i < 120; ++i) menu.StepAndDraw();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the tour failed: %s\n", e.what());
        return 1;
    }
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) std::printf("peak_kB %s\n", line.substr(6).c_str());
    return 0;
}

}  // namespace purrlens

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]).starts_with("--tour="))
        return purrlens::Tour(argv[1] + std::strlen("--tour="));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
