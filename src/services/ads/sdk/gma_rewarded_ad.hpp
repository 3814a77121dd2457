#pragma once

#include <memory>
#include <string>

#include "engine/multicast.hpp"
#include "game/contracts/ad_value.hpp"
#include "services/ads/sdk/full_screen_ad.hpp"
#include "services/ads/sdk/gma_ad_error.hpp"
#include "services/ads/sdk/gma_ad_request.hpp"
#include "services/ads/sdk/gma_mobile_ads.hpp"

namespace purrlens::gma {

// A Google Mobile Ads rewarded advert, loadable again and again. Events are raised on the SDK
// thread.
class RewardedAd final : public FullScreenAd {
public:
    static std::shared_ptr<RewardedAd> Create(MobileAds& sdk, const std::string& adUnitId) {
        return std::make_shared<RewardedAd>(sdk, adUnitId);
    }
    RewardedAd(MobileAds& sdk, const std::string& adUnitId)
        : FullScreenAd(sdk, AdFormat::Rewarded, adUnitId) {}

    Multicast<const AdError&> OnAdFailedToLoad;
    Multicast<> OnUserEarnedReward;
    Multicast<> OnAdClosed;
    Multicast<const OrvaneAds::Scripts::Interfaces::AdValue&> OnPaidEvent;
    // Raised on success too; the package listens only to failures.
    Multicast<> OnAdLoaded;

    void LoadAd(const AdRequest& request) { StartLoad(request.ToLoadRequest()); }
    void Show() { StartShow(); }

private:
    void RaiseLoaded() override { OnAdLoaded.Raise(); }
    void RaiseFailedToLoad(const AdLoadResult& result) override {
        OnAdFailedToLoad.Raise(AdError{result.code, result.message});
    }
    void RaisePaid(const OrvaneAds::Scripts::Interfaces::AdValue& value) override {
        OnPaidEvent.Raise(value);
    }
    void RaiseEarned() override { OnUserEarnedReward.Raise(); }
    void RaiseClosed() override { OnAdClosed.Raise(); }
};

}  // namespace purrlens::gma
