// main() of the browser build: the same game on the SDL back end, one frame per animation frame of
// the page, the data folder on IndexedDB (mounted by the page's pre-run script at /data).
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game.hpp"
#include "app/script_driver.hpp"
#include "app/windowed.hpp"
#include "engine/log.hpp"
#include "platform/camera/page_camera.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sound_mixer.hpp"

namespace purrlens {
namespace {

struct WebApp {
    std::unique_ptr<SdlPlatform> sdl;
    std::unique_ptr<WindowedGame> game;
};

// The main loop's argument, and what the page's calls below reach; it lives as long as the page.
WebApp& App() {
    static WebApp app;
    return app;
}

// The page shows the reason on a page of its own, with a way to try again.
void ShowFailure(const std::string& reason) {
    std::cerr << "purrlens: " << reason << "\n";
    EM_ASM({ Module.purrlensFailed(UTF8ToString($0)); }, reason.c_str());
}

void Frame(void*) {
    WebApp& app = App();
    if (!app.game) return;
    const auto drawn = app.game->FramesDrawn();
    // In the browser only a fatal error ends the game: a page cannot quit.
    if (!app.game->Step()) {
        emscripten_cancel_main_loop();
        app.game.reset();
        MAIN_THREAD_ASYNC_EM_ASM({ Module.purrlensPersist(); });
        ShowFailure("the game stopped on an error");
        return;
    }
    // The first frame is up: the second package (the sounds, the later screens' pictures) and the
    // offline copy come now.
    if (drawn == 0 && app.game->FramesDrawn() == 1)
        MAIN_THREAD_ASYNC_EM_ASM({
            Module.purrlensFirstFrame = performance.now();
            Module.purrlensAfterFirstFrame();
        });
}

}  // namespace
}  // namespace purrlens

using namespace purrlens;

// The page's back gesture.
extern "C" EMSCRIPTEN_KEEPALIVE void purrlens_back() {
    if (App().game) App().game->game().engine().input().QueueBack();
}

// Another tab takes the game over: this one commits its last frame, ends the game and its sound
// and draws no more. The page then copies the data folder to IndexedDB and gives up its lock.
extern "C" EMSCRIPTEN_KEEPALIVE void purrlens_stop() {
    WebApp& app = App();
    emscripten_cancel_main_loop();
    app.game.reset();
    app.sdl.reset();
}

// The second package's files are in /assets (or it could not be had: nothing more comes).
extern "C" EMSCRIPTEN_KEEPALIVE void purrlens_assets_arrived() {
    if (App().sdl) App().sdl->AssetsArrived();
}

// The screen's safe area (env(safe-area-inset-*)), in CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void purrlens_safe_area(float top, float right, float bottom, float left) {
    if (App().sdl) App().sdl->SetSafeArea({top, right, bottom, left});
}

#ifdef PURRLENS_WEB_TEST_BRIDGE
// Test builds only: the script driver's read-only queries ("scene", "get coins", "store KEY",
// "face", "toast"), answered between frames. Errors come back as "error: ...".
extern "C" EMSCRIPTEN_KEEPALIVE const char* purrlens_query(const char* line) {
    static std::string answer;
    try {
        if (!App().game) return (answer = "error: the game is not running").c_str();
        std::istringstream in(line ? line : "");
        ScriptDriver::Args words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.size() == 1 && words[0] == "viewport") {
            // The canvas's place on the page, in CSS pixels: x y width height.
            const PixelRect r = App().sdl->CanvasInWindow();
            answer = std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
                     std::to_string(r.height);
            return answer.c_str();
        }
        if (words.size() == 1 && words[0] == "clips") {
            // How many sounds the mixer decoded, and on which audio driver.
            const SoundMixer& mixer = App().sdl->mixer();
            return (answer = std::to_string(mixer.ClipCount()) + " " + mixer.Driver()).c_str();
        }
        if (words.size() == 2 && words[0] == "sprite")  // whether the sprite cache has the picture's file
            return (answer = App().sdl->sprites().Has(words[1]) ? "yes" : "no").c_str();
        if (words.size() == 3 && words[0] == "mark") {
            // A text value kept in the store, committed at once, to follow what tabs keep.
            SettingsStore& store = App().game->game().store();
            store.SetString(words[1], words[2]);
            store.Commit();
            return (answer = "ok").c_str();
        }
        if (words.size() == 2 && words[0] == "where") {
            // Where a tap on the object lands: its centre in canvas pixels, origin top left.
            Engine& engine = App().game->game().engine();
            GameObject* object = engine.Find(words[1]);
            if (!object) return (answer = "error: no active object " + words[1]).c_str();
            const WorldRect r = engine.WorldRectOf(*object);
            answer = std::to_string(r.cx + Engine::kCanvasWidth / 2) + " " +
                     std::to_string(Engine::kCanvasHeight / 2 - r.cy);
            return answer.c_str();
        }
        if (words.size() == 1 && words[0] == "toast")
            return (answer = App().sdl->LastToast().value_or("<none>")).c_str();
        auto result = AnswerQuery(App().game->game(), words);
        answer = result ? *result : "error: not a query";
    } catch (const std::exception& e) {
        answer = std::string("error: ") + e.what();
    }
    return answer.c_str();
}

// Test builds only: the mean cost in microseconds of `frames` game frames (no drawing), for
// comparing the browser with the native build.
extern "C" EMSCRIPTEN_KEEPALIVE double purrlens_frame_cost(int frames) {
    if (!App().game || frames <= 0) return -1;
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) App().game->game().Frame(1.0f / 60.0f);
    return (emscripten_get_now() - start) * 1000.0 / frames;
}
#endif

int main() {
    SdlOptions sdl;
    sdl.browser = true;
    sdl.assetsDir = "/assets";
    sdl.fontDir = "/fonts";
    sdl.dataDir = "/data";
    sdl.windowWidth = static_cast<int>(Engine::kCanvasWidth);
    sdl.windowHeight = static_cast<int>(Engine::kCanvasHeight);
    // The first frame's pictures, a new player's consent window among them, are made on the sprite
    // cache's threads while the game is built.
    sdl.firstScene = Game::kFirstScene;
    sdl.firstTemplates = {"PrivacyApplyWindow"};
    sdl.assetsToCome = true;
    sdl.leavePage = [] { MAIN_THREAD_ASYNC_EM_ASM({ Module.purrlensLeave(); }); };
    std::string error;
    WebApp& app = App();
    app.sdl = SdlPlatform::Create(sdl, error);
    if (!app.sdl) {
        ShowFailure(error);
        return 1;
    }
    // The camera refused or absent: the stand-in plays, and one line says how to allow it.
    OnPageCameraOff([](bool refused) {
        const bool ru = App().sdl->DeviceLanguage() == "Russian";
        App().sdl->ShowToast(refused ? (ru ? "Камера выключена: разрешите её сайту в настройках браузера"
                                           : "Camera off: allow it for this site in the browser's settings")
                                     : (ru ? "Камеры нет: сканирование работает и без неё"
                                           : "No camera: the scan works without one"));
    });
    GameOptions options;
    options.assetsDir = sdl.assetsDir;
    options.dataDir = sdl.dataDir;
    options.browser = true;
    // One connection on the in-memory file system; each commit is then written to IndexedDB.
    options.store.mode = SqliteSettingsStore::Mode::NoThreads;
    options.store.exclusive = true;
    options.store.afterCommit = [] { MAIN_THREAD_ASYNC_EM_ASM({ Module.purrlensPersist(); }); };
    try {
        app.game = std::make_unique<WindowedGame>(*app.sdl, options);
    } catch (const std::exception& e) {
        ShowFailure(e.what());
        return 2;
    }
    MAIN_THREAD_ASYNC_EM_ASM({ Module.purrlensStarted(); });
    emscripten_set_main_loop_arg(Frame, nullptr, 0, true);
    return 0;
}
