#include <charconv>

#include "app/game.hpp"
#include "app/script_driver.hpp"
#include "app/services_registration.hpp"
#include "engine/log.hpp"
#include "game/screens/screen_behaviours.hpp"
#include "game/state/game_bootstrapper.hpp"
#include "game/state/initializer.hpp"
#include "game/state/initializer_fields.hpp"
#include "game/state/splash.hpp"
#include "game/state/state_behaviours.hpp"
#include "io/web_request.hpp"
#include "localisation/localisation_behaviours.hpp"
#include "privacy/privacy_behaviours.hpp"
#include "services/ads/sdk/house_ad_provider.hpp"
#include "services/analytics/session_manager_handler.hpp"
#include "widgets/widget_behaviours.hpp"

namespace purrlens {

void RegisterAllBehaviours(BehaviourRegistry& registry) {
    RegisterLocalisationBehaviours(registry);
    RegisterStateBehaviours(registry);
    RegisterWidgetBehaviours(registry);
    RegisterScreenBehaviours(registry);
    RegisterPrivacyBehaviours(registry);
    registry.Register<Splash>("Splash");
    registry.Register<GameBootstrapper>("GameBootstrapper");
}

void InstallServices(Engine& engine, const GameOptions& options) {
    // Nobody closes adverts in a scripted run: they close themselves, as a player would, and the
    // networks' callbacks land on fixed frames so that runs repeat exactly.
    HouseAdProvider::Options adverts = options.scripted ? HouseAdProvider::Options::Headless() : HouseAdProvider::Options{};
    if (options.seed) adverts.seed = *options.seed;
    auto provider = std::make_shared<HouseAdProvider>(engine, adverts);
    engine.container().BindInstance<HouseAdProvider>(provider);
    engine.container().BindInstance<AdProvider>(provider);

    OrvaneAds::AdsService::Options ads;
    if (options.scripted) {
        ads.waitForNetworkCallbacks = true;
        // Scripted runs never go out to the network: the country page's request answers with the
        // code given on the command line ("default": the request fails, as offline).
        ads.countryRequest = [country = options.country](const std::string&, const WebRequestOptions&,
                                                         const WebBodyDigest& digest) {
            WebResponse response;
            if (country == "default") {
                response.error = "a scripted run does not go out to the network";
            } else {
                response.ok = true;
                response.status = 200;
                response.body = "<script>google.kHL='" + country + "';</script>";
                if (digest) response.body = digest(response.body);
            }
            return WebRequest::Answered(std::move(response));
        };
    } else if (options.browser) {
        // A page cannot read another site's answer across origins, so the browser build asks nobody.
        ads.countryProbe = [](const std::function<void(const std::string&)>& onCode) {
            Log::Info("[Location] not available in the browser; the country is \"default\"");
            onCode("default");
        };
    }
    ServicesRegistration(engine, std::move(ads), options.scripted).InstallBindings(engine.container());
}

std::string DescribeField(const ScriptDriver::Args& args) {
    if (args.empty() || args.size() > 2) throw DriverError("usage: get FIELD [INDEX]");
    if (!Initializer::Instance) throw DriverError("get: the game state is not loaded yet");
    std::optional<int> index;
    if (args.size() == 2) {
        int i = 0;
        auto [ptr, ec] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), i);
        if (ec != std::errc() || ptr != args[1].data() + args[1].size()) throw DriverError("get: " + Log::Quote(args[1]) + " is not an index");
        index = i;
    }
    auto value = DescribeInitializerField(*Initializer::Instance, args[0], index);
    if (!value) throw DriverError("get: no field " + Log::Quote(args[0]) + (index ? " at index " + Log::Quote(args[1]) : std::string()));
    return *value;
}

namespace {

// ads interstitial|rewarded fill|nofill: how the advert provider answers from now on;
// ads shown: the full-screen advert up now (interstitial, rewarded or none).
std::string SteerAdverts(ScriptDriver& driver, const ScriptDriver::Args& args) {
    if (args.size() == 1 && args[0] == "shown") {
        const auto shown = driver.engine().container().Resolve<HouseAdProvider>().Overlay();
        if (!shown) return "none";
        return shown->format == AdFormat::Rewarded ? "rewarded" : "interstitial";
    }
    if (args.size() != 2 || (args[0] != "interstitial" && args[0] != "rewarded") || (args[1] != "fill" && args[1] != "nofill"))
        throw DriverError("usage: ads interstitial|rewarded fill|nofill, or ads shown");
    auto& provider = driver.engine().container().Resolve<HouseAdProvider>();
    provider.SetFill(args[0] == "interstitial" ? AdFormat::Interstitial : AdFormat::Rewarded, args[1] == "fill");
    return "ok";
}

// pause / resume: the app loses focus and gets it back, as the desktop's hide and show do.
std::string Pause(ScriptDriver& driver, const ScriptDriver::Args& args, bool paused) {
    if (!args.empty()) throw DriverError(paused ? "usage: pause" : "usage: resume");
    if (auto* session = OrvaneAnalytics::SessionManagerHandler::Instance) session->OnApplicationPause(paused);
    if (paused) {
        driver.game().SaveClocks();
        driver.game().store().Commit();
    }
    return "ok";
}

// quit: a clean quit, with the quit handlers run, then a start on the same data and clock.
std::string Quit(ScriptDriver& driver, const ScriptDriver::Args& args) {
    if (!args.empty()) throw DriverError("usage: quit");
    if (auto* session = OrvaneAnalytics::SessionManagerHandler::Instance) session->OnApplicationQuit();
    driver.game().SaveClocks();
    driver.game().store().Commit();
    driver.Restart();
    return "ok";
}

}  // namespace

void AddSubsystemCommands(ScriptDriver& driver) {
    driver.AddCommand("ads", SteerAdverts);
    driver.AddCommand("pause", [](ScriptDriver& d, const ScriptDriver::Args& a) { return Pause(d, a, true); });
    driver.AddCommand("resume", [](ScriptDriver& d, const ScriptDriver::Args& a) { return Pause(d, a, false); });
    driver.AddCommand("quit", Quit);
}

}  // namespace purrlens
