/*
 * Gives banner adverts a Google Mobile Ads style surface over BannerAd. Calls such as Show and
 * Hide go down to the base class, and load outcomes and revenue come back through the Raise
 * overrides, to be passed on to subscribers of the public events.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/multicast.hpp"
#include "services/ads/sdk/banner_ad.hpp"
#include "services/ads/sdk/gma_ad_error.hpp"
#include "services/ads/sdk/gma_ad_request.hpp"
#include "services/ads/sdk/gma_mobile_ads.hpp"
#include "services/interfaces/ad_value.hpp"

namespace purrlens::gma {

struct AdSize {
    int width = 320;
    int height = 50;
};

enum class AdPosition { Top, Bottom };

// A Google Mobile Ads banner view. Events are raised on the SDK thread; subscribe before loading.
class BannerView final : public BannerAd {
public:
    static std::shared_ptr<BannerView> Create(MobileAds& sdk, const std::string& adUnitId, AdSize size,
                                              AdPosition position);

    Multicast<> OnBannerAdLoaded;
    Multicast<const AdError&> OnBannerAdLoadFailed;
    Multicast<const OrvaneAds::Scripts::Interfaces::AdValue&> OnAdPaid;

    void LoadAd(const AdRequest& request);
    void Show() { ShowStrip(); }
    void Hide() { HideStrip(); }
    // Ends the callbacks but frees nothing: the object lives until its last shared_ptr goes.
    void Destroy() { Retire(); }
    float GetHeightInPixels() const;
    AdSize Size() const { return _size; }
    AdPosition Position() const { return _position; }

    // BannerAd uses enable_shared_from_this, so an instance needs a shared_ptr owner; one built
    // directly here has none.
    BannerView(MobileAds& sdk, const std::string& adUnitId, AdSize size, AdPosition position)
        : BannerAd(sdk, adUnitId), _sdk(sdk), _size(size), _position(position) {}

private:
    void RaiseLoaded() override;
    void RaiseFailedToLoad(const AdLoadResult& result) override;
    // The base version does nothing, so without this override OnAdPaid would stay silent.
    void RaisePaid(const OrvaneAds::Scripts::Interfaces::AdValue& value) override { OnAdPaid.Raise(value); }

    MobileAds& _sdk;
    AdSize _size;
    AdPosition _position;
    std::atomic<bool> _hasAd{false};
};

}  // namespace purrlens::gma
