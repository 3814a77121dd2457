/*
 * Gives the shared full-screen advert its Yandex Mobile Ads face: a load ends in the loaded or the
 * failed event, and a show of a loaded advert goes on to shown and dismissed. Revenue and rewards
 * have no event here and end in the base's empty methods.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/multicast.hpp"
#include "services/ads/sdk/full_screen_ad.hpp"
#include "services/ads/sdk/yma_ad_failure.hpp"
#include "services/ads/sdk/yma_mobile_ads.hpp"

namespace purrlens::yma {

// A Yandex Mobile Ads interstitial: one for the whole run, loaded again and again.
class Interstitial final : public FullScreenAd {
public:
    // Creates it under a shared_ptr, without which the base's weak_from_this could not deliver
    // answers.
    static std::shared_ptr<Interstitial> Create(MobileAds& sdk, const std::string& adUnitId) {
        return std::make_shared<Interstitial>(sdk, adUnitId);
    }
    Interstitial(MobileAds& sdk, const std::string& adUnitId)
        : FullScreenAd(sdk, AdFormat::Interstitial, adUnitId), _sdk(sdk) {}

    Multicast<> OnInterstitialLoaded;
    Multicast<const AdFailure&> OnInterstitialFailedToLoad;
    Multicast<> OnInterstitialShown;
    Multicast<> OnInterstitialDismissed;

    void LoadAd(const AdRequest& request) { StartLoad(_sdk.ToLoadRequest(request)); }
    // Each show uses up the load, so call LoadAd again before the next one; without a loaded
    // advert no event follows, not even dismissed.
    void Show() { StartShow(); }

private:
    void RaiseLoaded() override { OnInterstitialLoaded.Raise(); }
    void RaiseFailedToLoad(const AdLoadResult& result) override {
        // Passes on the message alone; the result's code is not reported.
        OnInterstitialFailedToLoad.Raise(AdFailure{result.message});
    }
    void RaiseShown() override { OnInterstitialShown.Raise(); }
    void RaiseClosed() override { OnInterstitialDismissed.Raise(); }

    MobileAds& _sdk;
};

}  // namespace purrlens::yma
