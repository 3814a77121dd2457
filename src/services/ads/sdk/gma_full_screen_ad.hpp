#pragma once

#include <string>

#include "engine/multicast.hpp"
#include "services/ads/sdk/full_screen_ad.hpp"
#include "services/ads/sdk/gma_ad_error.hpp"
#include "services/ads/sdk/gma_ad_request.hpp"
#include "services/ads/sdk/gma_mobile_ads.hpp"
#include "services/interfaces/ad_value.hpp"

namespace purrlens::gma {

// What the Google Mobile Ads interstitial and rewarded adverts share: their load and show calls and
// the events of both. Loadable again and again; events are raised on the SDK thread.
class GmaFullScreenAd : public FullScreenAd {
public:
    Multicast<> OnAdLoaded;
    Multicast<const AdError&> OnAdFailedToLoad;
    Multicast<const OrvaneAds::Scripts::Interfaces::AdValue&> OnPaidEvent;
    Multicast<> OnAdClosed;

    void LoadAd(const AdRequest& request) { StartLoad(request.ToLoadRequest()); }
    void Show() { StartShow(); }

protected:
    GmaFullScreenAd(MobileAds& sdk, AdFormat format, const std::string& adUnitId)
        : FullScreenAd(sdk, format, adUnitId) {}

private:
    void RaiseLoaded() final { OnAdLoaded.Raise(); }
    void RaiseFailedToLoad(const AdLoadResult& result) final {
        OnAdFailedToLoad.Raise(AdError{result.code, result.message});
    }
    void RaisePaid(const OrvaneAds::Scripts::Interfaces::AdValue& value) final { OnPaidEvent.Raise(value); }
    void RaiseClosed() final { OnAdClosed.Raise(); }
};

}  // namespace purrlens::gma
