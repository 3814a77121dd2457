/*
 * Adapts the SDK's rewarded advert to the shared rewarded flow. The flow's load, readiness and
 * show calls go straight to the one advert object, while events come back through handlers that
 * the constructor registers.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/ads/blocks/rewarded_flow.hpp"
#include "services/ads/main_thread_callbacks.hpp"
#include "services/ads/sdk/yma_rewarded_ad.hpp"

namespace OrvaneAds::Scripts::YandexMobileAds {

// The rewarded block on the Yandex Mobile Ads network.
class YandexMobileAdsRewardedAd final : public Blocks::RewardedFlow {
public:
    YandexMobileAdsRewardedAd(const std::string& placementId, OrvaneAnalytics::IAnalytics& analytics,
                              purrlens::yma::MobileAds& sdk, purrlens::SettingsStore& store);

    void RequestRewardedVideo() override { _rewardedAd->LoadAd(purrlens::yma::AdRequest{}); }
    bool RewardIsLoaded() override { return _rewardedAd->IsLoaded(); }
    // This network reports no revenue to the package.
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction&) override {}

private:
    void ShowAd() override { _rewardedAd->Show(); }
    void AddFailureFields(OrvaneAnalytics::ParameterMap& parameters) const override {
        if (_failMessage) parameters.Add("message", *_failMessage);
    }
    void Rewarded();

    std::shared_ptr<purrlens::yma::RewardedAd> _rewardedAd;
    // Empty until a load fails, and then holds the latest failure's message; AddFailureFields adds
    // no "message" field while it is empty.
    std::optional<std::string> _failMessage;
    // Declared last, so it is ready before the constructor body queues handlers through it, and it
    // is destroyed before this block lets go of the advert.
    Common::MainThreadCallbacks _callbacks;
};

}  // namespace OrvaneAds::Scripts::YandexMobileAds
