// Costs a player sees on the desktop, each against today's way in the same run:
//   a drawn main-menu frame in a window of 720 x 1280 and of 1080 x 1920 on the software renderer,
//     the canvas drawn at the window's pixels   against   drawn at 720 x 1280 and copied scaled;
//   the first drawn frame of each screen after a scene change, its pictures made on the sprite
//     cache's threads while the loading screen shows   against   rasterised when first drawn;
//   the peak memory of a tour of every screen, both of those together against neither.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "menu_game.hpp"

namespace purrlens {
namespace {

using SteadyClock = std::chrono::steady_clock;

void WindowFrame(benchmark::State& state, bool atWindowSize) {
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
BENCHMARK(BM_WindowFrame_AtWindowPixels)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WindowFrame_ScaledCopy)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->MinTime(2);

// The screens a player opens from the menu, by their scene names.
const char* const kScreens[] = {"selected", "game", "end", "gallery", "rullet", "shop", "achivment"};

// One iteration: the screen loads in the background (as behind the loading screen) with frames
// paced at 60 a second, and its first drawn frame is timed; then the menu is back and the screen's
// pictures are left to age out of the cache, so every iteration opens it for the first time.
void OpenScreen(benchmark::State& state, bool warm) {
    const std::string screen = kScreens[state.range(0)];
    state.SetLabel(screen);
    MenuGame menu({0, 0, warm, true});
    int rasterised = 0;
    for (auto _ : state) {
        menu.engine().LoadSceneAsync(screen);
        while (menu.engine().CurrentScene() != screen) {
            const auto next = SteadyClock::now() + std::chrono::microseconds(16667);
            menu.StepAndDraw();
            std::this_thread::sleep_until(next);
        }
        const int before = menu.Rasterisations();
        const auto start = SteadyClock::now();
        menu.StepAndDraw();
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - start).count());
        rasterised += menu.Rasterisations() - before;
        menu.engine().LoadSceneNow("main");
        for (std::uint64_t i = 0; i < SpriteCache::kEvictAfterFrames + 120; ++i) {
            menu.Step();
            menu.sdl().KeepTime(menu.engine());
        }
    }
    state.counters["rasterised_in_frame"] = benchmark::Counter(rasterised, benchmark::Counter::kAvgIterations);
}

void BM_OpenScreen_Warm(benchmark::State& state) {
    OpenScreen(state, true);
}
void BM_OpenScreen_Cold(benchmark::State& state) {
    OpenScreen(state, false);
}
BENCHMARK(BM_OpenScreen_Warm)->DenseRange(0, std::size(kScreens) - 1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScreen_Cold)->DenseRange(0, std::size(kScreens) - 1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace purrlens

namespace purrlens {
namespace {

// Peak resident memory of a windowed 720 x 1280 game after a tour of every screen, each screen
// drawn for 2 s. Each run is a process of its own, so its peak is its own: the tour runs in a
// child and its peak comes back through the kernel's account of it (ru_maxrss). The alternative is
// today's drawing: the canvas at 720 x 1280 copied scaled, pictures rasterised when first drawn.
void TourPeakMemory(benchmark::State& state, bool current) {
    double peakMb = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            try {
                MenuGame menu({720, 1280, current, current});
                for (const char* screen : kScreens) {
                    menu.engine().LoadSceneAsync(screen);
                    for (int i = 0; i < 600 && menu.engine().CurrentScene() != screen; ++i) menu.StepAndDraw();
                    for (int i = 0; i < 120; ++i) menu.StepAndDraw();
                }
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the tour failed");
            return;
        }
        peakMb = std::max(peakMb, usage.ru_maxrss / 1024.0);
    }
    state.counters["peak_MB"] = peakMb;
}

void BM_TourPeakMemory_Current(benchmark::State& state) {
    TourPeakMemory(state, true);
}
void BM_TourPeakMemory_ColdScaledCopy(benchmark::State& state) {
    TourPeakMemory(state, false);
}
BENCHMARK(BM_TourPeakMemory_Current)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TourPeakMemory_ColdScaledCopy)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace purrlens
