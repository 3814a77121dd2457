/*
 * Gives RewardedFlow its network side: the flow asks RewardIsLoaded, then calls ShowAd, and both
 * work on the one advert object held here.
 */
#pragma once

#include <memory>
#include <string>

#include "services/ads/blocks/gma_block_support.hpp"
#include "services/ads/blocks/rewarded_flow.hpp"
#include "services/ads/sdk/gma_rewarded_ad.hpp"

namespace OrvaneAds::Scripts::Blocks {

// The rewarded block on the Google Mobile Ads network.
class Rewarded final : public GmaFullScreenBlock<RewardedFlow> {
public:
    Rewarded(std::string videoID, OrvaneAnalytics::IAnalytics& analytics, purrlens::gma::MobileAds& sdk,
             purrlens::SettingsStore& store);

    void RequestRewardedVideo() override;
    bool RewardIsLoaded() override { return _rewardBasedVideo && _rewardBasedVideo->IsLoaded(); }

private:
    // Needs no null check, because the flow calls it only after RewardIsLoaded has returned true.
    void ShowAd() override { _rewardBasedVideo->Show(); }
    purrlens::gma::AdRequest GetRequestRewarded() const;
    void Paid(const Interfaces::AdValue& value);

    // Null until the first request, which RewardIsLoaded reports as not loaded.
    std::shared_ptr<purrlens::gma::RewardedAd> _rewardBasedVideo;
};

}  // namespace OrvaneAds::Scripts::Blocks
