#pragma once

#include <string>

#include "services/interfaces/i_analytics.hpp"
#include "services/interfaces/interstitial_launch_hooks.hpp"

namespace purrlens {
class SettingsStore;
}

namespace OrvaneAds::Scripts::Blocks {

// The show, limit and analytics flow of an interstitial block, the same on every network. A
// network's block supplies its SDK calls and the failure fields it can report.
class InterstitialFlow : public Interfaces::InterstitialLaunchHooks {
public:
    void ShowInterstitial(const std::string& targetScreen, const Interfaces::Action& onEnd,
                          const Interfaces::Action& onFail, bool skipRestrictions) final;
    void SetEnabled(bool value) final { _isEnabled = value; }

protected:
    InterstitialFlow(OrvaneAnalytics::IAnalytics& analytics, purrlens::SettingsStore& store,
                     Interfaces::Action onInterstitialLoaded, bool isEnabled);

    // Shows the loaded advert.
    virtual void ShowAd() = 0;
    // Adds what the network said about the last failed load to an "ad_int_fail" event.
    virtual void AddFailureFields(OrvaneAnalytics::ParameterMap& parameters) const = 0;

    // The first load outcome, success or not, runs the loaded callback; later ones do nothing.
    void OneShotLoadCallback();
    // The end of a show: runs the caller's end callback.
    void EndShow() const;
    void Send(const char* eventName) const;

    OrvaneAnalytics::IAnalytics& _analytics;
    std::string _currentId;
    std::string _targetScreen;
    bool _isEnabled;

private:
    OrvaneAnalytics::ParameterMap ScreenParameters() const;

    purrlens::SettingsStore& _store;
    Interfaces::Action _onEndInterstitial;
    Interfaces::Action _onInterstitialLoaded;
    bool _isInitialized = false;
};

}  // namespace OrvaneAds::Scripts::Blocks
