#include "app/windowed.hpp"

#include <iostream>

#include "app/script_driver.hpp"
#include "engine/log.hpp"

#ifdef PURRLENS_HAVE_SDL
#include "platform/sdl/sdl_platform.hpp"
#endif

namespace purrlens {

#ifdef PURRLENS_HAVE_SDL
namespace {

std::unique_ptr<SdlPlatform> OpenSdl(bool offscreen, const GameOptions& options, const std::string& dataDir,
                                     const std::string& language) {
    SdlOptions sdl;
    sdl.offscreen = offscreen;
    sdl.assetsDir = options.assetsDir;
    sdl.dataDir = dataDir;
    sdl.locale = language;
    std::string error;
    auto platform = SdlPlatform::Create(sdl, error);
    if (!platform) std::cerr << "purrlens: " << error << "\n";
    return platform;
}

// The driver on the SDL back end: frames are drawn only when a picture is asked for.
class SdlHost final : public DriverHost {
public:
    explicit SdlHost(SdlPlatform& platform) : _platform(platform) {}
    Platform& platform() override { return _platform; }
    void ClearQuit() override { _platform.ClearQuit(); }
    std::optional<std::string> LastToast() const override { return _platform.LastToast(); }
    std::optional<std::string> LastOpened() const override { return _platform.LastOpened(); }
    std::optional<std::string> LastShared() const override {
        _platform.FinishBackgroundWork();
        const auto& s = _platform.LastShared();
        if (!s) return std::nullopt;
        return s->file.string() + " " + s->text;
    }
    void Screenshot(Engine& engine, const std::string& file) override {
        _platform.Render(engine);
        if (!_platform.CaptureToPng(file, PixelRect{0, 0, _platform.ScreenWidth(), _platform.ScreenHeight()}))
            throw DriverError("screenshot: could not write \"" + file + "\"");
    }

private:
    SdlPlatform& _platform;
};

}  // namespace

int RunWindowed(GameOptions options, const std::string& dataDir, const std::string& language) {
    auto sdl = OpenSdl(false, options, dataDir, language);
    if (!sdl) return 1;
    options.dataDir = sdl->PersistentDataPath();
    SystemWallClock clock;
    Game game(*sdl, clock, options);
    const Delegate<> commit([&game] { game.store().Commit(); });
    sdl->OnHidden.Add(commit);
    while (!sdl->QuitRequested()) {
        const float dt = sdl->NextFrameSeconds();
        sdl->PollEvents(game.engine().input());
        game.Frame(dt);
        if (const auto& fatal = game.engine().FatalError()) {
            std::cerr << "purrlens: " << *fatal << "\n";
            return 2;
        }
        sdl->Render(game.engine());
    }
    sdl->FinishBackgroundWork();
    return 0;
}

int RunOffscreenScript(GameOptions options, const std::string& language, ManualWallClock& clock, std::istream& in) {
    auto sdl = OpenSdl(true, options, options.dataDir, language);
    if (!sdl) return 2;
    SdlHost host(*sdl);
    ScriptDriver driver(host, clock, options);
    return driver.Run(in, std::cout, std::cerr);
}

#else

int RunWindowed(GameOptions, const std::string&, const std::string&) {
    std::cerr << "purrlens: this build has no desktop window (built without SDL)\n";
    return 1;
}

int RunOffscreenScript(GameOptions, const std::string&, ManualWallClock&, std::istream&) {
    std::cerr << "purrlens: this build has no drawn back end (built without SDL); use --headless\n";
    return 2;
}

#endif

}  // namespace purrlens
