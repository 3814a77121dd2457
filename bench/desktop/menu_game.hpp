#pragma once
// The real game on the SDL back end for the desktop benchmarks: offscreen, or in a window of the
// offscreen video driver drawn by the software renderer.
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "desktop_game.hpp"
#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "platform/sdl/advert_overlay.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "services/ads/sdk/house_ad_provider.hpp"

namespace purrlens {

constexpr float kFrame = 1.0f / 60;

struct MenuGameSetup {
    int windowWidth = 0, windowHeight = 0;  // 0: offscreen
    bool warmSprites = true;
    bool canvasAtWindowSize = true;
};

// A fresh player on the main menu, the privacy terms accepted, the start advert gone.
class MenuGame final {
public:
    explicit MenuGame(const MenuGameSetup& setup = {}) : _clock(*ToTicks(DateTime{2026, 3, 1, 10, 0, 0})) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        SdlOptions sdl;
        sdl.offscreen = setup.windowWidth <= 0;
        sdl.requireDisplay = false;  // the window is one of the offscreen video driver
        sdl.windowWidth = setup.windowWidth;
        sdl.windowHeight = setup.windowHeight;
        sdl.warmSprites = setup.warmSprites;
        sdl.canvasAtWindowSize = setup.canvasAtWindowSize;
        std::tie(_sdl, _game) = OpenDesktopGame(sdl, _data.path(), _clock);
        auto& provider = _game->engine().container().Resolve<HouseAdProvider>();
        _adverts = std::make_unique<AdvertOverlay>(
            [&provider] {
                AdvertView view;
                if (auto strip = provider.BannerStrip()) {
                    view.banner = true;
                    view.bannerNetwork = strip->network;
                }
                return view;
            },
            [] { return false; });
        _sdl->AddOverlay(*_adverts);
        // The start-up chain waits on worker threads (the remote settings are read off the frame
        // loop), so frames are not run faster than real time here.
        for (int i = 0; i < 60 * 30 && _game->engine().CurrentScene() != "main"; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (const auto& fatal = _game->engine().FatalError()) throw std::runtime_error(*fatal);
        if (_game->engine().CurrentScene() != "main")
            throw std::runtime_error("still in \"" + _game->engine().CurrentScene() + "\" after 30 s");
        for (int i = 0; i < 60; ++i) Step();  // the consent window opens
        _game->engine().input().QueueTapOn("ApplyButton");
        for (int i = 0; i < 120; ++i) Step();
        if (_game->engine().Find("ApplyButton")) throw std::runtime_error("the consent window stayed open");
        Draw();  // first sight of every sprite and text
    }
    ~MenuGame() { _sdl->RemoveOverlay(*_adverts); }
    void Step() {
        _game->Frame(kFrame);
        _clock.AdvanceSeconds(kFrame);
    }
    void Draw() { _sdl->Render(_game->engine()); }
    // A frame as the window's loop runs it (the frame that sets up a new scene keeps the previous
    // picture).
    void StepAndDraw() {
        Step();
        Draw();
    }
    Engine& engine() { return _game->engine(); }
    SdlPlatform& sdl() { return *_sdl; }
    int ObjectsDrawn() const { return _sdl->scene().ObjectsDrawn(); }
    int Rasterisations() { return _sdl->sprites().Rasterisations(); }

private:
    BenchDataFolder _data{"purrlens-bench-"};  // gone last: the game is closed before
    ManualWallClock _clock;
    std::unique_ptr<SdlPlatform> _sdl;
    std::unique_ptr<Game> _game;
    std::unique_ptr<AdvertOverlay> _adverts;
};

}  // namespace purrlens
