#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/contracts/i_analytics.hpp"
#include "game/contracts/i_rewarded.hpp"
#include "services/ads/main_thread_callbacks.hpp"
#include "services/ads/sdk/gma_rewarded_ad.hpp"

namespace purrlens {
class SettingsStore;
}

namespace OrvaneAds::Scripts::Blocks {

// The rewarded block on the Google Mobile Ads network.
class Rewarded final : public Interfaces::IRewarded {
public:
    Rewarded(std::string videoID, OrvaneAnalytics::IAnalytics& analytics, purrlens::gma::MobileAds& sdk,
             purrlens::SettingsStore& store);

    void RequestRewardedVideo() override;
    bool RewardIsLoaded() override { return _rewardBasedVideo && _rewardBasedVideo->IsLoaded(); }
    void ShowReward(const std::string& rewardInfo, const Interfaces::Action& reward,
                    const Interfaces::Action& onNotLoaded) override;
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override {
        _onPaidEvent.Add(action);
    }
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override {
        _onPaidEvent.Remove(action);
    }

private:
    purrlens::gma::AdRequest GetRequestRewarded() const;
    void EarnedReward();
    void Paid(const Interfaces::AdValue& value);

    std::shared_ptr<purrlens::gma::RewardedAd> _rewardBasedVideo;
    Interfaces::PaidEventList _onPaidEvent;
    std::string _videoID;
    Interfaces::Action _reward;
    OrvaneAnalytics::IAnalytics& _analytics;
    std::string _rewardInfo;
    std::optional<purrlens::gma::AdError> _adError;

    purrlens::gma::MobileAds& _sdk;
    purrlens::SettingsStore& _store;
    Common::MainThreadCallbacks _callbacks;
};

}  // namespace OrvaneAds::Scripts::Blocks
