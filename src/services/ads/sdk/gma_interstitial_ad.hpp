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

// A Google Mobile Ads interstitial, loadable again and again. Events are raised on the SDK thread.
class InterstitialAd final : public FullScreenAd {
public:
    static std::shared_ptr<InterstitialAd> Create(MobileAds& sdk, const std::string& adUnitId) {
        return std::make_shared<InterstitialAd>(sdk, adUnitId);
    }
    InterstitialAd(MobileAds& sdk, const std::string& adUnitId)
        : FullScreenAd(sdk, AdFormat::Interstitial, adUnitId) {}

    Multicast<> OnAdClosed;
    Multicast<> OnAdLoaded;
    Multicast<const AdError&> OnAdFailedToLoad;
    Multicast<const OrvaneAds::Scripts::Interfaces::AdValue&> OnPaidEvent;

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
    void RaiseClosed() override { OnAdClosed.Raise(); }
};

}  // namespace purrlens::gma
