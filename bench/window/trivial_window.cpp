// The floor a window costs: an SDL window that only clears and presents, paced as the game paces
// its frames. `scripts/measure-desktop` runs it beside the game to compare idle CPU and the time
// to the first frame. It prints "first frame shown" on standard error once its first frame is up.
//
//     bench_window [--renderer software|accelerated] [--size WIDTHxHEIGHT]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    std::string renderer = "accelerated";
    int width = 720, height = 1280;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--renderer") == 0) {
            renderer = argv[i + 1];
        } else if (std::strcmp(argv[i], "--size") != 0 ||
                   std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) {
            std::fprintf(stderr,
                         "usage: bench_window [--renderer software|accelerated] [--size WIDTHxHEIGHT]\n");
            return 2;
        }
    }
    const bool software = renderer == "software";
    // As the game does: the software renderer draws into the window's own pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("trivial window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* render =
        window ? SDL_CreateRenderer(
                     window, -1,
                     software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!render) {
        std::fprintf(stderr, "bench_window: %s\n", SDL_GetError());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(16667);
    auto next = Clock::now();
    for (bool first = true;; first = false) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) {
                SDL_DestroyRenderer(render);
                SDL_DestroyWindow(window);
                SDL_Quit();
                return 0;
            }
        SDL_SetRenderDrawColor(render, 40, 90, 160, 255);
        SDL_RenderClear(render);
        SDL_RenderPresent(render);
        if (first) std::fprintf(stderr, "first frame shown\n");
        // A virtual display's vertical sync does not wait: the loop holds 60 frames a second itself.
        next += frame;
        if (next < Clock::now()) next = Clock::now();
        std::this_thread::sleep_until(next);
    }
}
