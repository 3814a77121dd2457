// The windowed game toured through every screen, logging each frame whose work (from the end of
// the pacing wait to the end of the present) took longer than a 60 Hz frame. It runs the game's
// own frame loop in a real window on the display (DISPLAY), with the renderer the game picks: the
// splash from its second frame on, the consent window's acceptance, then from the menu each screen
// in turn and back to the menu, 150 frames on each.
//
//     bench_tour [--runs N] [--frames-per-screen N]
//
// Prints every long frame ("long frame: RUN SCREEN FRAME MS") and per screen the frames shown and
// the long ones; exits 1 when a run could not reach a screen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

#include "../desktop/desktop_game.hpp"
#include "engine/wall_clock.hpp"

namespace purrlens {
namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60;
// The screens a player opens from the menu, by their scene names.
const char* const kScreens[] = {"selected", "game", "end", "gallery", "rullet", "shop", "achivment"};

struct ScreenFrames {
    int frames = 0;
    int longFrames = 0;
    double longestMs = 0;
};

class Tour final {
public:
    Tour(int run, int framesPerScreen) : _run(run), _framesPerScreen(framesPerScreen) {
        SdlOptions sdl;
        sdl.firstScene = Game::kFirstScene;
        sdl.firstTemplates = {"PrivacyApplyWindow"};  // as the windowed game asks
        std::tie(_sdl, _game) = OpenDesktopGame(sdl, _data.path(), _clock);
    }

    std::map<std::string, ScreenFrames> Run() {
        Frame("start-up", true);  // the first frame belongs to the start-up, not to the tour
        Until("main", "splash", 60 * 30);
        Frames("main", 60);  // the consent window opens
        _game->engine().input().QueueTapOn("ApplyButton");
        Frames("main", _framesPerScreen);
        for (const char* screen : kScreens) {
            _game->engine().LoadSceneAsync(screen);
            Until(screen, screen, 60 * 10);
            Frames(screen, _framesPerScreen);
            _game->engine().LoadSceneAsync("main");
            Until("main", "main", 60 * 10);
            Frames("main", _framesPerScreen);
        }
        return _screens;
    }

private:
    // One turn of the game's frame loop, as the windowed game runs it.
    void Frame(const std::string& screen, bool uncounted = false) {
        const float dt = _sdl->NextFrameSeconds();
        const auto began = std::chrono::steady_clock::now();
        _sdl->PollEvents(_game->engine().input());
        _game->Frame(dt);
        const auto logicEnded = std::chrono::steady_clock::now();
        _sdl->Render(_game->engine());
        const auto ended = std::chrono::steady_clock::now();
        const double ms = Ms(ended - began);
        if (const auto& fatal = _game->engine().FatalError()) throw std::runtime_error(*fatal);
        if (uncounted) return;
        ScreenFrames& counted = _screens[screen];
        ++counted.frames;
        counted.longestMs = std::max(counted.longestMs, ms);
        if (ms > kFrameBudgetMs) {
            ++counted.longFrames;
            std::printf(
                "long frame: run %d, %s, frame %d, %.1f ms (events and game logic %.1f, drawing %.1f)\n",
                _run, screen.c_str(), counted.frames, ms, Ms(logicEnded - began), Ms(ended - logicEnded));
        }
    }
    static double Ms(std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }
    void Frames(const std::string& screen, int count) {
        for (int i = 0; i < count; ++i) Frame(screen);
    }
    // Frames until the scene is on screen, counted for `screen` (the change belongs to the screen
    // it leads to).
    void Until(const std::string& scene, const std::string& screen, int most) {
        for (int i = 0; i < most; ++i) {
            Frame(screen);
            if (_game->engine().CurrentScene() == scene && _sdl->DrewLastFrame()) return;
        }
        throw std::runtime_error("\"" + scene + "\" not shown after " + std::to_string(most) + " frames");
    }

    const int _run;
    const int _framesPerScreen;
    BenchDataFolder _data{"purrlens-tour-"};  // gone last: the game is closed before
    SystemWallClock _clock;
    std::unique_ptr<SdlPlatform> _sdl;
    std::unique_ptr<Game> _game;
    std::map<std::string, ScreenFrames> _screens;
};

}  // namespace
}  // namespace purrlens

int main(int argc, char** argv) {
    int runs = 3, framesPerScreen = 150;
    for (int i = 1; i < argc; i += 2) {
        const bool known = i + 1 < argc && (std::strcmp(argv[i], "--runs") == 0 ||
                                            std::strcmp(argv[i], "--frames-per-screen") == 0);
        const int value = known ? std::atoi(argv[i + 1]) : 0;
        if (value <= 0) {
            std::fprintf(stderr, "usage: bench_tour [--runs N] [--frames-per-screen N]\n");
            return 2;
        }
        (std::strcmp(argv[i], "--runs") == 0 ? runs : framesPerScreen) = value;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::map<std::string, purrlens::ScreenFrames> total;
    int longFrames = 0;
    for (int run = 1; run <= runs; ++run) {
        try {
            for (const auto& [screen, frames] : purrlens::Tour(run, framesPerScreen).Run()) {
                purrlens::ScreenFrames& sum = total[screen];
                sum.frames += frames.frames;
                sum.longFrames += frames.longFrames;
                sum.longestMs = std::max(sum.longestMs, frames.longestMs);
                longFrames += frames.longFrames;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_tour: run %d: %s\n", run, e.what());
            return 1;
        }
    }
    std::printf("%-10s %7s %12s %11s\n", "screen", "frames", "over 16.7ms", "longest ms");
    for (const auto& [screen, frames] : total)
        std::printf("%-10s %7d %12d %11.1f\n", screen.c_str(), frames.frames, frames.longFrames,
                    frames.longestMs);
    std::printf("%d runs, %d frames over 16.7 ms\n", runs, longFrames);
    return 0;
}
