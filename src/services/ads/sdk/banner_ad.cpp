/*
 * Passes banner loads, shows and hides to the runtime's provider and brings the answers back as
 * Raise calls on the SDK thread. Provider callbacks hold the banner weakly, then strongly once
 * their task is queued. This needs a banner owned by a shared_ptr: otherwise weak_from_this is
 * empty and the answers are dropped.
 */
#include "services/ads/sdk/banner_ad.hpp"

namespace purrlens {

BannerAd::BannerAd(AdNetworkRuntime& runtime, std::string adUnitId)
    : _runtime(runtime), _adUnitId(std::move(adUnitId)) {
    // Filled here as well as in StartLoad, so a ShowStrip before any load still names its network,
    // format and unit.
    _lastRequest.network = _runtime.Network();
    _lastRequest.format = AdFormat::Banner;
    _lastRequest.adUnitId = _adUnitId;
}

void BannerAd::StartLoad(AdLoadRequest request) {
    request.network = _runtime.Network();
    request.format = AdFormat::Banner;
    request.adUnitId = _adUnitId;
    _lastRequest = request;
    std::weak_ptr<BannerAd> weak = weak_from_this();
    auto& thread = _runtime.Thread();
    _runtime.Provider().Load(request, [weak, &thread](const AdLoadResult& result) {
        auto self = weak.lock();
        if (!self) return;
        thread.Post([self = std::move(self), result] {
            // Tested when the task runs, not when it is posted, so an answer still queued at
            // Retire is dropped.
            if (self->_retired.load(std::memory_order_acquire)) return;
            if (result.filled) {
                self->RaiseLoaded();
            } else {
                self->RaiseFailedToLoad(result);
            }
        });
    });
}

void BannerAd::ShowStrip() {
    if (_retired.load(std::memory_order_acquire)) return;
    _shown = true;
    std::weak_ptr<BannerAd> weak = weak_from_this();
    auto& thread = _runtime.Thread();
    _runtime.Provider().ShowBanner(_lastRequest,
                                   [weak, &thread](const OrvaneAds::Scripts::Interfaces::AdValue& value) {
                                       auto self = weak.lock();
                                       if (!self) return;
                                       thread.Post([self = std::move(self), value] {
                                           if (!self->_retired.load(std::memory_order_acquire))
                                               self->RaisePaid(value);
                                       });
                                   });
}

void BannerAd::HideStrip() {
    // Without a ShowStrip since the last hide, the provider is not called again.
    if (!_shown) return;
    _shown = false;
    _runtime.Provider().HideBanner(_adUnitId);
}

void BannerAd::Retire() {
    HideStrip();
    _retired.store(true, std::memory_order_release);
}

}  // namespace purrlens
