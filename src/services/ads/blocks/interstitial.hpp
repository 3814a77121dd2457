#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/contracts/i_analytics.hpp"
#include "game/contracts/i_interstitial.hpp"
#include "services/ads/main_thread_callbacks.hpp"
#include "services/ads/sdk/gma_interstitial_ad.hpp"

namespace purrlens {
class SettingsStore;
}

namespace OrvaneAds::Scripts::Blocks {

// The interstitial block on the Google Mobile Ads network. One advert object, made by the first
// request while enabled and reused by every later one.
class Interstitial final : public Interfaces::IInterstitial {
public:
    Interstitial(std::string interstitialSplashID, std::string interstitialID,
                 OrvaneAnalytics::IAnalytics& analytics, Interfaces::Action onInterstitialLoaded,
                 purrlens::gma::MobileAds& sdk, purrlens::SettingsStore& store);

    bool InterstitialIsLoaded() override { return _interstitialAd && _interstitialAd->IsLoaded(); }
    void RequestInterstitial(bool isSplash) override;
    void ShowInterstitial(const std::string& targetScreen, const Interfaces::Action& onEnd,
                          const Interfaces::Action& onFail, bool skipRestrictions) override;
    void SetEnabled(bool value) override { _isEnabled = value; }
    const Interfaces::InterstitialLaunchCondition& IsInterstitialCanLaunch() const override {
        return _isInterstitialCanLaunch;
    }
    void SetIsInterstitialCanLaunch(Interfaces::InterstitialLaunchCondition condition) override {
        _isInterstitialCanLaunch = std::move(condition);
    }
    const Interfaces::Action& InterstitialLaunched() const override { return _interstitialLaunched; }
    void SetInterstitialLaunched(Interfaces::Action action) override {
        _interstitialLaunched = std::move(action);
    }
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override {
        _onPaidEvent.Add(action);
    }
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override {
        _onPaidEvent.Remove(action);
    }

    // The identifier reported as "placement_id".
    const std::string& CurrentId() const { return _currentId; }

private:
    purrlens::gma::AdRequest GetRequestInterstitial() const;
    void LoadOutcome();
    void OneShotLoadCallback();
    void Closed();
    void Paid(const Interfaces::AdValue& value);

    std::string _interstitialSplashID;
    std::string _interstitialID;
    std::string _currentId;
    OrvaneAnalytics::IAnalytics& _analytics;
    std::shared_ptr<purrlens::gma::InterstitialAd> _interstitialAd;
    Interfaces::PaidEventList _onPaidEvent;
    Interfaces::Action _onEndInterstitial;
    std::string _targetScreen;
    Interfaces::Action _onInterstitialLoaded;
    Interfaces::InterstitialLaunchCondition _isInterstitialCanLaunch;
    Interfaces::Action _interstitialLaunched;
    bool _isEnabled = true;
    bool _isInitialized = false;
    std::optional<purrlens::gma::AdError> _adError;

    purrlens::gma::MobileAds& _sdk;
    purrlens::SettingsStore& _store;
    Common::MainThreadCallbacks _callbacks;
};

}  // namespace OrvaneAds::Scripts::Blocks
