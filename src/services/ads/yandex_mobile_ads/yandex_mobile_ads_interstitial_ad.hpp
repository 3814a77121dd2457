#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/contracts/i_analytics.hpp"
#include "game/contracts/i_interstitial.hpp"
#include "services/ads/main_thread_callbacks.hpp"
#include "services/ads/sdk/yma_interstitial.hpp"

namespace purrlens {
class SettingsStore;
}

namespace OrvaneAds::Scripts::YandexMobileAds {

// The interstitial block on the Yandex Mobile Ads network. Disabled, it still loads when asked
// but refuses to show.
class YandexMobileAdsInterstitialAd final : public Interfaces::IInterstitial {
public:
    static constexpr std::string_view InterstitialCounterKey = "InterstitialCounter";

    YandexMobileAdsInterstitialAd(OrvaneAnalytics::IAnalytics& analytics, const std::string& placementId,
                                  Interfaces::Action onInterstitialLoaded, purrlens::yma::MobileAds& sdk,
                                  purrlens::SettingsStore& store);

    bool InterstitialIsLoaded() override { return _interstitialAd->IsLoaded(); }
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
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction&) override {}

private:
    void LoadOutcome();
    void Closed();

    std::shared_ptr<purrlens::yma::Interstitial> _interstitialAd;
    Interfaces::Action _onEndInterstitial;
    Interfaces::Action _onInterstitialLoaded;
    bool _isEnabled = false;
    OrvaneAnalytics::IAnalytics& _analytics;
    std::string _targetScreen;
    std::string _currentId;
    bool _isInitialized = false;
    Interfaces::InterstitialLaunchCondition _isInterstitialCanLaunch;
    Interfaces::Action _interstitialLaunched;
    std::optional<std::string> _failMessage;

    purrlens::SettingsStore& _store;
    Common::MainThreadCallbacks _callbacks;
};

}  // namespace OrvaneAds::Scripts::YandexMobileAds
