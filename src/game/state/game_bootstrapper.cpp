/*
 * Brings up remote configuration, analytics and adverts one after another, then releases the
 * splash. Awake starts the chain, and each service's ready callback starts the next service. The
 * remote placement type is read only after the fetch, because both the analytics events and the
 * start of the ads service depend on it. The splash is completed by the ads callback, or directly
 * if the ads service raises while starting.
 */
#include "game/state/game_bootstrapper.hpp"

#include <algorithm>
#include <exception>

#include "engine/container.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/scene_fields.hpp"
#include "game/state/splash.hpp"

namespace purrlens {

using OrvaneRemote::Scripts::Data::PlacementTypeName;

void GameBootstrapper::Configure(const SceneFields& fields) {
    if (GameObject* o = fields.Object("_splash")) _splash = o->GetBehaviour<Splash>();
    if (!_splash)
        Log::Error(
            "GameBootstrapper: the scene gives no Splash in \"_splash\"; the splash will wait forever");
}

void GameBootstrapper::Construct(Container& container) {
    _remote = &container.Resolve<OrvaneRemote::IRemote>();
    _ads = &container.Resolve<OrvaneAds::Scripts::Interfaces::IAdsService>();
    _analytics = &container.Resolve<OrvaneAnalytics::IAnalytics>();
    // This binding is optional: without it the delegate stays empty and SendRemoteEvents leaves
    // the user property out.
    if (container.IsBound<FlurryUserProperty>())
        _flurryUserProperty = container.Resolve<FlurryUserProperty>();
}

void GameBootstrapper::Awake() {
    // The delegate is kept in a member because the same one has to be handed back to
    // RemoveOnFetch. It is added before Initialize, so a fetch that finishes at once is not
    // missed.
    _onFetch = purrlens::Delegate<>([this] { OnRemoteInitialize(); });
    _remote->AddOnFetch(_onFetch);
    _remote->Initialize();
}

void GameBootstrapper::OnRemoteInitialize() {
    // Unsubscribing first means that a later fetch cannot start analytics and adverts a second
    // time.
    _remote->RemoveOnFetch(_onFetch);
    _onAnalytics = purrlens::Delegate<>([this] { OnInitializeAnalytics(); });
    _analytics->AddOnInitialize(_onAnalytics);
    _analytics->Initialize();
}

void GameBootstrapper::OnInitializeAnalytics() {
    _analytics->RemoveOnInitialize(_onAnalytics);
    // The events go out here because analytics is now ready, and before adverts start, so they are
    // sent even if the ads service fails.
    SendRemoteEvents();
    Splash* splash = _splash;
    // The ads package stops its start by raising when its settings asset is missing or gives no ad
    // units for the placement (a damaged file); the game then goes on without adverts instead of
    // holding the splash forever.
    try {
        // The callback captures the splash pointer and not this object, so it uses nothing of the
        // bootstrapper when it runs.
        _ads->Initialize(_remote->GetPlacementType(), OrvaneAds::Scripts::Interfaces::Action([splash] {
                             if (splash) splash->Complete();
                         }),
                         false);
    } catch (const std::exception& e) {
        Log::Error(std::string("GameBootstrapper: the ads service could not start (") + e.what() +
                   "); going on without adverts");
        if (splash) splash->Complete();
    }
}

void GameBootstrapper::SendRemoteEvents() {
    const std::string group = PlacementTypeName(_remote->GetPlacementType());
    if (_flurryUserProperty) _flurryUserProperty("AB_remote_config", group);
    std::string version = platform().AppVersion();
    // Dots become underscores in the event name: version 1.2.3 is sent as "v1_2_3".
    std::replace(version.begin(), version.end(), '.', '_');
    _analytics->Send("v" + version, false);
    OrvaneAnalytics::ParameterMap parameters{{"group", group}};
    _analytics->Send("AB_remote_config", parameters, false);
}

}  // namespace purrlens
