#pragma once

#include "engine/behaviour.hpp"
#include "services/interfaces/i_ads_service.hpp"
#include "services/interfaces/i_analytics.hpp"
#include "services/interfaces/i_remote.hpp"

namespace purrlens {

class Splash;

// Starts the services in a fixed chain: remote configuration, then analytics once it has
// fetched, then the ads service once analytics is ready.
class GameBootstrapper final : public Behaviour {
public:
    // Sets a user property on the Flurry back end; bound by the analytics package when present.
    using FlurryUserProperty = std::function<void(const std::string& name, const std::string& value)>;

    void Configure(const SceneFields& fields) override;
    void Construct(Container& container) override;
    void Awake() override;

private:
    void OnRemoteInitialize();
    void OnInitializeAnalytics();
    void SendRemoteEvents();

    Splash* _splash = nullptr;
    OrvaneRemote::IRemote* _remote = nullptr;
    OrvaneAds::Scripts::Interfaces::IAdsService* _ads = nullptr;
    OrvaneAnalytics::IAnalytics* _analytics = nullptr;
    FlurryUserProperty _flurryUserProperty;
    purrlens::Delegate<> _onFetch, _onAnalytics;
};

}  // namespace purrlens
