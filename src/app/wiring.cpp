#include "app/game.hpp"
#include "app/services_registration.hpp"
#include "engine/log.hpp"
#include "game/screens/screen_behaviours.hpp"
#include "game/state/game_bootstrapper.hpp"
#include "game/state/splash.hpp"
#include "game/state/state_behaviours.hpp"
#include "io/web_request.hpp"
#include "localisation/localisation_behaviours.hpp"
#include "privacy/privacy_behaviours.hpp"
#include "services/ads/sdk/house_ad_provider.hpp"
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
    HouseAdProvider::Options adverts =
        options.scripted ? HouseAdProvider::Options::Headless() : HouseAdProvider::Options{};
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

}  // namespace purrlens
