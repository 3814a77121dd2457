// A window draws again only what changed since the last frame. Whatever the screens do (a
// sparkle, a spinning wheel, a fading toast, a change of screen), the canvas must then hold
// exactly the picture a redraw of the whole frame makes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../support/temp_dir.hpp"
#include "app/game.hpp"
#include "engine/ticks.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace purrlens {
namespace {

class ChangedParts : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SdlOptions sdl;
        sdl.offscreen = true;
        sdl.dataDir = data.path();
        sdl.locale = "en";
        sdl.cameraDeviceDir = data / "no-devices";
        std::string error;
        platform = SdlPlatform::Create(sdl, error);
        ASSERT_TRUE(platform) << error;
        GameOptions options;
        options.dataDir = data.path();
        options.seed = 3;
        options.scripted = true;
        game = std::make_unique<Game>(*platform, clock, options);
    }
    void TearDown() override {
        game.reset();
        platform.reset();
    }

    // One frame drawn as a window draws it, checked against the whole frame drawn again.
    void Frame() {
        game->Frame(1.0f / 60);
        clock.AdvanceSeconds(1.0f / 60);
        const int warmedBefore = platform->sprites().Warmed();
        platform->Render(game->engine());
        const auto changedParts = platform->CanvasPixels();
        // Pictures the cache's threads finished are taken in at the end of a frame: then the second
        // drawing may show them where the first drew a stand-in (an animated size from a kept step).
        const bool picturesArrived = platform->sprites().Warmed() != warmedBefore;
        platform->RedrawAll();
        platform->Render(game->engine());
        const auto whole = platform->CanvasPixels();
        ASSERT_EQ(changedParts.size(), whole.size());
        std::size_t differ = 0, first = 0;
        for (std::size_t i = 0; i < whole.size(); ++i)
            if (changedParts[i] != whole[i] && differ++ == 0) first = i;
        ++frames;
        // The next frame must then draw them where they changed, and is checked in full.
        if (picturesArrived) return;
        const int width = static_cast<int>(Engine::kCanvasWidth);
        ASSERT_EQ(differ, 0u) << "frame " << frames << " on " << game->engine().CurrentScene()
                              << ": first at (" << first % width << ", " << first / width << ")";
    }
    void Frames(int n) {
        for (int i = 0; i < n && !HasFatalFailure(); ++i) Frame();
    }
    // Checked frames until the scene shows, and a second more.
    void FramesUntil(const std::string& scene) {
        for (int i = 0; i < 60 * 10 && game->engine().CurrentScene() != scene && !HasFatalFailure(); ++i)
            Frame();
        ASSERT_EQ(game->engine().CurrentScene(), scene);
        Frames(60);
    }
    void UntilScene(const std::string& scene) {
        for (int i = 0; i < 60 * 30 && game->engine().CurrentScene() != scene && !HasFatalFailure(); ++i) {
            game->Frame(1.0f / 60);
            clock.AdvanceSeconds(1.0f / 60);
            platform->KeepTime(game->engine());
        }
        ASSERT_EQ(game->engine().CurrentScene(), scene);
    }
    void Tap(const std::string& name) { game->engine().input().QueueTapOn(name); }

    test::TempDir data;
    ManualWallClock clock{*ToTicks(DateTime{2026, 3, 1, 10, 0, 0})};
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Game> game;
    int frames = 0;
};

TEST_F(ChangedParts, EveryFrameOfTheMenuAScreenChangeAndASpinEqualsTheWholeFrameDrawn) {
    UntilScene("main");
    Frames(30);  // the consent window opens over the sparkling logo
    Tap("ApplyButton");
    Frames(60);
    Tap("Start");
    FramesUntil("selected");  // the advert, the loading screen, the change, the mode select
    Tap("Go_rullet");
    FramesUntil("rullet");
    Tap("Tutorial_rullet");
    Frames(40);
    Tap("Go_Role");
    Frames(90);  // the wheel turns
}

}  // namespace
}  // namespace purrlens
