/*
 * Turns the shared banner's load outcomes into this network's events and remembers in _hasAd
 * whether the latest outcome was a fill.
 */
#include "services/ads/sdk/gma_banner_view.hpp"

namespace purrlens::gma {

std::shared_ptr<BannerView> BannerView::Create(MobileAds& sdk, const std::string& adUnitId, AdSize size,
                                               AdPosition position) {
    return std::make_shared<BannerView>(sdk, adUnitId, size, position);
}

void BannerView::LoadAd(const AdRequest& request) {
    StartLoad(request.ToLoadRequest());
}

// Gives 0 until a load fills and after one fails; hiding the strip does not change it.
float BannerView::GetHeightInPixels() const {
    return _hasAd.load(std::memory_order_acquire) ? _sdk.BannerHeightPixels() : 0.0f;
}

void BannerView::RaiseLoaded() {
    // Stored before raising, so a handler that asks for the height already gets the real one.
    _hasAd.store(true, std::memory_order_release);
    OnBannerAdLoaded.Raise();
}

void BannerView::RaiseFailedToLoad(const AdLoadResult& result) {
    _hasAd.store(false, std::memory_order_release);
    OnBannerAdLoadFailed.Raise(AdError{result.code, result.message});
}

}  // namespace purrlens::gma
