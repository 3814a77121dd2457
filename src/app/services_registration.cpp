/*
 * Fills the container with factories for the advert, analytics and remote configuration services.
 * The factories ask the container for what they depend on: the advert service leads to IAnalytics,
 * which leads to Analytics and from there to the screen and session services. AdProvider is
 * resolved but not bound here, so it must be bound before the advert factory runs.
 */
#include "app/services_registration.hpp"

#include "engine/container.hpp"
#include "engine/engine.hpp"
#include "game/state/game_bootstrapper.hpp"
#include "services/ads/ads_logger.hpp"
#include "services/ads/ads_service.hpp"
#include "services/ads/sdk/ad_provider.hpp"
#include "services/analytics/analytics.hpp"
#include "services/analytics/screen_manager.hpp"
#include "services/analytics/session_manager.hpp"
#include "services/remote/remote.hpp"

namespace purrlens {

void ServicesRegistration::InstallBindings(Container& container) {
    using namespace OrvaneAnalytics;
    using OrvaneAds::Scripts::Interfaces::IAdsService;
    using OrvaneAds::Scripts::Logger::IAdsLogger;
    // The factories capture this reference and copies of the options, not the registration object,
    // so they do not depend on its lifetime.
    Engine& engine = _engine;

    auto screen = std::make_shared<ScreenManager>();
    screen->SetCurrentScreen("splash");
    container.BindInstance<ICurrentScreen>(screen);
    container.BindSingle<ISessionManager>(
        [&engine](Container&) { return std::make_shared<SessionManager>(engine); });
    container.BindSingle<IAdsLogger>(
        [](Container&) { return std::make_shared<OrvaneAds::Scripts::Logger::AdsLogger>(); });
    container.BindSingle<IAdsService>([&engine, options = _adsOptions](Container& c) {
        return std::make_shared<OrvaneAds::AdsService>(c.Resolve<IAnalytics>(), c.Resolve<IAdsLogger>(),
                                                       engine, c.Resolve<AdProvider>(), options);
    });
    container.BindSingle<Analytics>([&engine](Container& c) {
        return std::make_shared<Analytics>(c.Resolve<ICurrentScreen>(), c.Resolve<ISessionManager>(), engine);
    });
    container.BindSingle<IAnalytics>([](Container& c) {
        // Shares the one Analytics object under its interface. The pointer has an empty owner and
        // deletes nothing, so it is valid only while the container keeps Analytics alive.
        return std::shared_ptr<IAnalytics>(std::shared_ptr<void>(), &c.Resolve<Analytics>());
    });
    container.BindSingle<GameBootstrapper::FlurryUserProperty>([](Container& c) {
        Analytics& analytics = c.Resolve<Analytics>();
        return std::make_shared<GameBootstrapper::FlurryUserProperty>(
            [&analytics](const std::string& name, const std::string& value) {
                analytics.SetFlurryUserProperty(name, value);
            });
    });
    container.BindSingle<OrvaneRemote::IRemote>([&engine, scripted = _scripted](Container&) {
        return std::make_shared<OrvaneRemote::Remote>(engine, scripted);
    });
}

}  // namespace purrlens
