/*
 * Gives the shared full-screen advert flow the events of the rewarded format. LoadAd and Show
 * start the load and the show in the base class, which reports back through the private Raise
 * overrides; each override raises one public multicast. On a failed load only the message of the
 * result is passed on to the handlers.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/multicast.hpp"
#include "services/ads/sdk/full_screen_ad.hpp"
#include "services/ads/sdk/yma_ad_failure.hpp"
#include "services/ads/sdk/yma_mobile_ads.hpp"

namespace purrlens::yma {

// A Yandex Mobile Ads rewarded advert: one for the whole run, loaded again and again.
class RewardedAd final : public FullScreenAd {
public:
    static std::shared_ptr<RewardedAd> Create(MobileAds& sdk, const std::string& adUnitId) {
        return std::make_shared<RewardedAd>(sdk, adUnitId);
    }
    RewardedAd(MobileAds& sdk, const std::string& adUnitId)
        : FullScreenAd(sdk, AdFormat::Rewarded, adUnitId), _sdk(sdk) {}

    Multicast<> OnRewardedAdLoaded;
    Multicast<const AdFailure&> OnRewardedAdFailedToLoad;
    Multicast<> OnRewardedAdShown;
    Multicast<> OnRewardedAdDismissed;
    Multicast<> OnRewarded;

    void LoadAd(const AdRequest& request) { StartLoad(_sdk.ToLoadRequest(request)); }
    void Show() { StartShow(); }

private:
    void RaiseLoaded() override { OnRewardedAdLoaded.Raise(); }
    void RaiseFailedToLoad(const AdLoadResult& result) override {
        OnRewardedAdFailedToLoad.Raise(AdFailure{result.message});
    }
    void RaiseShown() override { OnRewardedAdShown.Raise(); }
    void RaiseEarned() override { OnRewarded.Raise(); }
    void RaiseClosed() override { OnRewardedAdDismissed.Raise(); }

    // Kept as a reference, so the SDK object has to outlive this advert: LoadAd uses it to convert
    // each request.
    MobileAds& _sdk;
};

}  // namespace purrlens::yma
