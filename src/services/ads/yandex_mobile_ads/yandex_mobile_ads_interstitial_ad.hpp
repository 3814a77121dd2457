#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/ads/blocks/interstitial_flow.hpp"
#include "services/ads/main_thread_callbacks.hpp"
#include "services/ads/sdk/yma_interstitial.hpp"

namespace OrvaneAds::Scripts::YandexMobileAds {

// The interstitial block on the Yandex Mobile Ads network. Disabled, it still loads when asked
// but refuses to show.
class YandexMobileAdsInterstitialAd final : public Blocks::InterstitialFlow {
public:
    YandexMobileAdsInterstitialAd(OrvaneAnalytics::IAnalytics& analytics, const std::string& placementId,
                                  Interfaces::Action onInterstitialLoaded, purrlens::yma::MobileAds& sdk,
                                  purrlens::SettingsStore& store);

    bool InterstitialIsLoaded() override { return _interstitialAd->IsLoaded(); }
    void RequestInterstitial(bool isSplash) override;
    // This network reports no revenue to the package.
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction&) override {}

private:
    void ShowAd() override { _interstitialAd->Show(); }
    void AddFailureFields(OrvaneAnalytics::ParameterMap& parameters) const override {
        if (_failMessage) parameters.Add("message", *_failMessage);
    }
    void Closed();

    std::shared_ptr<purrlens::yma::Interstitial> _interstitialAd;
    std::optional<std::string> _failMessage;
    Common::MainThreadCallbacks _callbacks;
};

}  // namespace OrvaneAds::Scripts::YandexMobileAds
