/*
 * Gives the shared banner its Yandex Mobile Ads face: LoadAd has the runtime build the request,
 * and the Raise overrides turn the outcome into one of two events on the SDK thread. Revenue has
 * no event here, so the base's empty RaisePaid takes it.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/multicast.hpp"
#include "services/ads/sdk/banner_ad.hpp"
#include "services/ads/sdk/yma_ad_failure.hpp"
#include "services/ads/sdk/yma_mobile_ads.hpp"

namespace purrlens::yma {

struct BannerAdSize {
    int width = 320;
    int height = 50;
};

enum class AdPosition { TopCenter, BottomCenter };

// A Yandex Mobile Ads banner: one for the whole run, loaded again on request.
class Banner final : public BannerAd {
public:
    static std::shared_ptr<Banner> Create(MobileAds& sdk, const std::string& adUnitId, BannerAdSize size,
                                          AdPosition position) {
        // Shared ownership is required, since the base finds the banner again through
        // weak_from_this when the provider answers.
        return std::make_shared<Banner>(sdk, adUnitId, size, position);
    }
    Banner(MobileAds& sdk, const std::string& adUnitId, BannerAdSize size, AdPosition position)
        : BannerAd(sdk, adUnitId), _sdk(sdk), _size(size), _position(position) {}

    Multicast<> OnAdLoaded;
    Multicast<const AdFailure&> OnAdFailedToLoad;

    // The runtime asks for the consent choice during this call, so call it on the frame loop.
    void LoadAd(const AdRequest& request) { StartLoad(_sdk.ToLoadRequest(request)); }
    void Show() { ShowStrip(); }
    void Hide() { HideStrip(); }
    BannerAdSize Size() const { return _size; }
    AdPosition Position() const { return _position; }

private:
    void RaiseLoaded() override { OnAdLoaded.Raise(); }
    void RaiseFailedToLoad(const AdLoadResult& result) override {
        // The result's code is dropped, because AdFailure has room for the message alone.
        OnAdFailedToLoad.Raise(AdFailure{result.message});
    }

    // The same object as the base's _runtime, kept under its own type for ToLoadRequest.
    MobileAds& _sdk;
    BannerAdSize _size;
    AdPosition _position;
};

}  // namespace purrlens::yma
