#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/renderer_choice.hpp"

namespace purrlens {

// How the app wants the SDL back end set up.
struct SdlOptions {
    // No window: the offscreen video driver and the software renderer draw into a 720 x 1280
    // canvas (screenshots, smoke tests); sound goes to the dummy driver.
    bool offscreen = false;
    // A window needs a display: SDL's "offscreen" and "dummy" video drivers (what SDL falls back
    // to without one) fail the start. Only tests of the window path turn this off.
    bool requireDisplay = true;
    std::filesystem::path assetsDir = PURRLENS_ASSETS_DIR;
    // Empty: SDL's per-user preference folder.
    std::filesystem::path dataDir;
    // "ru", "en-GB", ...: replaces the desktop's preferred language; empty keeps it.
    std::string locale;
    // The first window size in points; 0 fits a 9:16 window to the desktop.
    int windowWidth = 0, windowHeight = 0;
    // The browser sizes the page's canvas and paces frames with its animation frames: the window
    // is neither resized by SDL nor waited for.
    bool browser = false;
    // The browser: a page cannot close itself, so the game's quit calls this instead (the page
    // goes back to the one before it, if any) and the game plays on.
    std::function<void()> leavePage;
    // The browser: the later screens' pictures and the sounds come in a second download after the
    // first frame. Until AssetsArrived, one asked for before its file is there is drawn as nothing
    // or waited for, and not reported missing.
    bool assetsToCome = false;
    std::filesystem::path fontDir = "/usr/share/fonts/truetype/dejavu";
    std::filesystem::path cameraDeviceDir = "/dev";
    // --renderer; by default the window gets SDL's accelerated renderer only on a real GPU.
    RendererChoice::Asked renderer = RendererChoice::Asked::Pick;
    // Where a GPU's device nodes would be (dri/renderD128, nvidia0).
    std::filesystem::path gpuDeviceDir = "/dev";
    // --camera: one device, or a picture or Y4M video file (played on the game's clock offscreen).
    std::filesystem::path cameraDevice, cameraFile;
    std::string opener = "xdg-open";
    // What a toast says when a link could not be opened, in the game's language; none: no toast.
    std::function<std::string()> openFailedText;
    // Empty: the user's pictures folder (XDG_PICTURES_DIR, else ~/Pictures).
    std::filesystem::path picturesDir;
    // Rasterise the next screen's pictures on the sprite cache's threads while its loading screen
    // shows (off: each is made when first drawn, as a comparison for measurements).
    bool warmSprites = true;
    // The scene the game opens with: a window starts making its pictures as soon as it has a
    // size, while the rest of the game is set up (empty: none).
    std::string firstScene;
    // Templates the first scene opens over itself at once (the consent window), made with it.
    std::vector<std::string> firstTemplates;
    // Draw the canvas at the window's pixels (off: at 720 x 1280, then copied scaled to the
    // window, as a comparison for measurements).
    bool canvasAtWindowSize = true;
};

}  // namespace purrlens
