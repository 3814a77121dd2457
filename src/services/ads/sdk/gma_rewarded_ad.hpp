#pragma once

#include <memory>
#include <string>

#include "engine/multicast.hpp"
#include "services/ads/sdk/gma_full_screen_ad.hpp"

namespace purrlens::gma {

// A Google Mobile Ads rewarded advert; of the load outcomes the package listens to failures only.
class RewardedAd final : public GmaFullScreenAd {
public:
    static std::shared_ptr<RewardedAd> Create(MobileAds& sdk, const std::string& adUnitId) {
        return std::make_shared<RewardedAd>(sdk, adUnitId);
    }
    RewardedAd(MobileAds& sdk, const std::string& adUnitId)
        : GmaFullScreenAd(sdk, AdFormat::Rewarded, adUnitId) {}

    Multicast<> OnUserEarnedReward;

private:
    void RaiseEarned() override { OnUserEarnedReward.Raise(); }
};

}  // namespace purrlens::gma
