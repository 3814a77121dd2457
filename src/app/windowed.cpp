#include "app/windowed.hpp"

#include <functional>
#include <iostream>

#include "app/script_driver.hpp"
#include "engine/log.hpp"
#include "io/web_request.hpp"
#include "localisation/localizator.hpp"

#ifdef PURRLENS_HAVE_SDL
#include "platform/sdl/advert_overlay.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "services/ads/sdk/house_ad_provider.hpp"
#include "services/analytics/session_manager_handler.hpp"
#endif

namespace purrlens {

#ifdef PURRLENS_HAVE_SDL
namespace {

std::unique_ptr<SdlPlatform> OpenSdl(bool offscreen, const GameOptions& options, const std::string& dataDir,
                                     const std::string& language, const std::string& renderer = {}) {
    SdlOptions sdl;
    RendererChoice::Parse(renderer, sdl.renderer);
    sdl.offscreen = offscreen;
    sdl.assetsDir = options.assetsDir;
    sdl.dataDir = dataDir;
    sdl.locale = language;
    sdl.openFailedText = [] { return Localizator::GetTextValue("link_failed"); };
    sdl.firstScene = Game::kFirstScene;
    // A new player's consent window opens over it at once; its buttons are made with the splash's
    // pictures instead of on the frames that first show them.
    sdl.firstTemplates = {"PrivacyApplyWindow"};
    if (options.camera) {
        sdl.cameraDevice = options.camera->device;
        sdl.cameraFile = options.camera->file;
    }
    std::string error;
    auto platform = SdlPlatform::Create(sdl, error);
    if (!platform) std::cerr << "purrlens: " << error << "\n";
    return platform;
}

// The adverts' words in the language the game speaks now (the splash sets it).
AdvertView::Words AdvertWords() {
    const auto text = [](const char* key) { return Localizator::GetTextValue(key); };
    return {text("advert_banner"),       text("advert_banner_ad"), text("advert_title"),
            text("advert_interstitial"), text("advert_rewarded"),  text("advert_reward_earned"),
            text("advert_house")};
}

// House adverts drawn over the game, from what the advert provider shows now.
std::unique_ptr<AdvertOverlay> AdvertsOf(const std::function<HouseAdProvider&()>& providerOf) {
    return std::make_unique<AdvertOverlay>(
        [providerOf] {
            HouseAdProvider& provider = providerOf();
            AdvertView view;
            if (auto shown = provider.Overlay())
                view.card = AdvertView::Card{shown->format == AdFormat::Rewarded, shown->network,
                                             shown->secondsLeft, shown->closable, shown->rewardEarned};
            if (auto strip = provider.BannerStrip()) {
                view.banner = true;
                view.bannerNetwork = strip->network;
            }
            if (view.card || view.banner) view.words = AdvertWords();
            return view;
        },
        [providerOf] { return providerOf().Close(); });
}

// The driver on the SDL back end: every frame is drawn, as in a window, so the pictures the game
// captures itself (Save, Share) and screenshots show what a player would see.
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
    std::optional<std::string> LastSaved() const override {
        _platform.FinishBackgroundWork();
        const auto& s = _platform.LastSaved();
        if (!s) return std::nullopt;
        return s->text;
    }
    void BeforeFrame(float seconds) override { _platform.AdvanceCamera(seconds); }
    void AfterFrame(Engine& engine) override { Draw(engine); }
    void Screenshot(Engine& engine, const std::string& file) override {
        if (_engine != &engine) Draw(engine);  // no frame of this run drawn yet
        if (!_platform.CaptureToPng(file, PixelRect{0, 0, _platform.ScreenWidth(), _platform.ScreenHeight()}))
            throw DriverError("screenshot: could not write \"" + file + "\"");
    }

    ~SdlHost() override {
        if (_adverts) _platform.RemoveOverlay(*_adverts);
    }

private:
    void Draw(Engine& engine) {
        // A scripted restart makes a new engine with a new provider: the overlay asks this run's.
        _engine = &engine;
        if (!_adverts) {
            _adverts = AdvertsOf(
                [this]() -> HouseAdProvider& { return _engine->container().Resolve<HouseAdProvider>(); });
            _platform.AddOverlay(*_adverts);
        }
        _platform.Render(engine);
    }

    SdlPlatform& _platform;
    Engine* _engine = nullptr;
    std::unique_ptr<AdvertOverlay> _adverts;
};

}  // namespace

WindowedGame::WindowedGame(SdlPlatform& sdl, const GameOptions& options)
    : _sdl(sdl),
      _game(sdl, _clock, options),
      // Hiding the window is the desktop's pause: the session handler notes the time, the store commits.
      _commit([this] {
          if (auto* session = OrvaneAnalytics::SessionManagerHandler::Instance)
              session->OnApplicationPause(true);
          _game.SaveClocks();
          _game.store().Flush();
      }),
      // Another window took the focus: the clocks are saved, the player may not come back.
      _saveClocks([this] {
          _game.SaveClocks();
          _game.store().Commit();
      }) {
    auto& provider = _game.engine().container().Resolve<HouseAdProvider>();
    _adverts = AdvertsOf([&provider]() -> HouseAdProvider& { return provider; });
    _sdl.AddOverlay(*_adverts);
    _sdl.OnHidden.Add(_commit);
    _sdl.OnFocusLost.Add(_saveClocks);
}

WindowedGame::~WindowedGame() {
    if (_exitCode == 0) {
        if (auto* session = OrvaneAnalytics::SessionManagerHandler::Instance) session->OnApplicationQuit();
        _game.SaveClocks();
    }
    _sdl.OnHidden.Remove(_commit);
    _sdl.OnFocusLost.Remove(_saveClocks);
    _sdl.RemoveOverlay(*_adverts);
    _sdl.FinishBackgroundWork();
}

bool WindowedGame::Step() {
    if (_sdl.QuitRequested()) return false;
    const float dt = _sdl.NextFrameSeconds();
    _sdl.PollEvents(_game.engine().input());
    _game.Frame(dt);
    if (const auto& fatal = _game.engine().FatalError()) {
        std::cerr << "purrlens: " << *fatal << "\n";
        _exitCode = 2;
        return false;
    }
    // A scene set up at the end of this frame is first drawn after its first-frame steps: until
    // then Render shows the previous picture.
    _sdl.Render(_game.engine());
    ++_framesDrawn;
    if (!_requestsReleased && _sdl.FirstFrameShown()) {
        WebRequest::ReleaseRequests();
        _requestsReleased = true;
    }
    return true;
}

int RunWindowed(GameOptions options, const std::string& dataDir, const std::string& language,
                const std::string& renderer) {
    // The first window comes before the network: requests made meanwhile go out once it is up.
    WebRequest::HoldRequests();
    auto sdl = OpenSdl(false, options, dataDir, language, renderer);
    if (!sdl) return 1;
    options.dataDir = sdl->PersistentDataPath();
    std::unique_ptr<WindowedGame> game;
    try {
        game = std::make_unique<WindowedGame>(*sdl, options);
    } catch (const std::exception& e) {
        // Started from the desktop's menu there is no terminal to read: say it in a box too.
        std::cerr << "purrlens: " << e.what() << "\n";
        sdl.reset();  // every thread it started ends before the box forks
        SdlPlatform::ShowErrorBox(e.what());
        return 1;
    }
    while (game->Step()) {
    }
    return game->ExitCode();
}

int RunOffscreenScript(const GameOptions& options, const std::string& language, ManualWallClock& clock,
                       std::istream& in) {
    auto sdl = OpenSdl(true, options, options.dataDir, language);
    if (!sdl) return 2;
    SdlHost host(*sdl);
    ScriptDriver driver(host, clock, options);
    return driver.Run(in, std::cout, std::cerr);
}

#else

int RunWindowed(GameOptions, const std::string&, const std::string&, const std::string&) {
    std::cerr << "purrlens: this build has no desktop window (built without SDL)\n";
    return 1;
}

int RunOffscreenScript(const GameOptions&, const std::string&, ManualWallClock&, std::istream&) {
    std::cerr << "purrlens: this build has no drawn back end (built without SDL); use --headless\n";
    return 2;
}

#endif

}  // namespace purrlens
