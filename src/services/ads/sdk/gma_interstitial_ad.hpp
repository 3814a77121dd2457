/*
 * Fixes the shared Google full-screen advert to the interstitial format and creates it under a
 * shared_ptr, which its provider callbacks need to find it again.
 */
#pragma once

#include <memory>
#include <string>

#include "services/ads/sdk/gma_full_screen_ad.hpp"

namespace purrlens::gma {

// A Google Mobile Ads interstitial.
class InterstitialAd final : public GmaFullScreenAd {
public:
    static std::shared_ptr<InterstitialAd> Create(MobileAds& sdk, const std::string& adUnitId) {
        return std::make_shared<InterstitialAd>(sdk, adUnitId);
    }
    InterstitialAd(MobileAds& sdk, const std::string& adUnitId)
        : GmaFullScreenAd(sdk, AdFormat::Interstitial, adUnitId) {}
};

}  // namespace purrlens::gma
