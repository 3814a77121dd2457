// One frame of the real main menu on the software renderer (the offscreen canvas the game draws
// on, with the banner advert over it): the game's frame and the drawing, against the same frame's
// game logic alone, so the rows show what drawing costs on top.
#include <benchmark/benchmark.h>

#include "menu_game.hpp"

namespace purrlens {
namespace {

void BM_MenuFrame_Drawn(benchmark::State& state) {
    MenuGame menu;
    const int before = menu.Rasterisations();
    for (auto _ : state) {
        menu.Step();
        menu.Draw();
    }
    state.counters["objects_drawn"] = menu.ObjectsDrawn();
    // Pictures rasterised again while the menu was shown: the caches' misses.
    state.counters["rasterised"] = menu.Rasterisations() - before;
}
BENCHMARK(BM_MenuFrame_Drawn)->Unit(benchmark::kMillisecond)->MinTime(2);

// The alternative: the same frames with nothing drawn (what the headless back end does).
void BM_MenuFrame_LogicOnly(benchmark::State& state) {
    MenuGame menu;
    for (auto _ : state) menu.Step();
}
BENCHMARK(BM_MenuFrame_LogicOnly)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace purrlens
