#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/contracts/i_analytics.hpp"
#include "game/contracts/i_rewarded.hpp"
#include "services/ads/main_thread_callbacks.hpp"
#include "services/ads/sdk/yma_rewarded_ad.hpp"

namespace purrlens {
class SettingsStore;
}

namespace OrvaneAds::Scripts::YandexMobileAds {

// The rewarded block on the Yandex Mobile Ads network.
class YandexMobileAdsRewardedAd final : public Interfaces::IRewarded {
public:
    static constexpr std::string_view RewardedCounterKey = "RewardedCounter";

    YandexMobileAdsRewardedAd(const std::string& placementId, OrvaneAnalytics::IAnalytics& analytics,
                              purrlens::yma::MobileAds& sdk, purrlens::SettingsStore& store);

    void RequestRewardedVideo() override { _rewardedAd->LoadAd(purrlens::yma::AdRequest{}); }
    bool RewardIsLoaded() override { return _rewardedAd->IsLoaded(); }
    void ShowReward(const std::string& rewardInfo, const Interfaces::Action& reward,
                    const Interfaces::Action& onNotLoaded) override;
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction&) override {}

private:
    void Rewarded();

    std::shared_ptr<purrlens::yma::RewardedAd> _rewardedAd;
    OrvaneAnalytics::IAnalytics& _analytics;
    std::string _placementId;
    std::string _rewardInfo;
    Interfaces::Action _reward;
    std::optional<std::string> _failMessage;

    purrlens::SettingsStore& _store;
    Common::MainThreadCallbacks _callbacks;
};

}  // namespace OrvaneAds::Scripts::YandexMobileAds
