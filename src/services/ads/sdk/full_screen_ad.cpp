/*
 * Takes a full-screen advert through load and show, with _loaded linking the two: the load outcome
 * sets it on the SDK thread and a show spends it. Provider answers pass through OnSdkThread, which
 * turns each into a queued call of a Raise method. The advert must be owned by a shared_ptr, or
 * weak_from_this has nothing to lock and the answers are lost.
 */
#include "services/ads/sdk/full_screen_ad.hpp"

#include "engine/log.hpp"

namespace purrlens {

namespace {

// Runs `step` on the SDK thread if the advert still exists when the provider answers.
template <typename Step>
auto OnSdkThread(std::weak_ptr<FullScreenAd> weak, SdkThread& thread, Step step) {
    return [weak = std::move(weak), &thread, step = std::move(step)](auto&&... args) {
        auto self = weak.lock();
        if (!self) return;
        // The arguments are captured by copy, because the task runs later, when references passed
        // by the provider may be gone.
        thread.Post([self = std::move(self), step, args...]() { step(*self, args...); });
    };
}

}  // namespace

FullScreenAd::FullScreenAd(AdNetworkRuntime& runtime, AdFormat format, std::string adUnitId)
    : _runtime(runtime), _format(format), _adUnitId(std::move(adUnitId)) {}

void FullScreenAd::StartLoad(AdLoadRequest request) {
    request.network = _runtime.Network();
    request.format = _format;
    request.adUnitId = _adUnitId;
    _lastRequest = request;
    _runtime.Provider().Load(
        request,
        OnSdkThread(weak_from_this(), _runtime.Thread(), [](FullScreenAd& ad, const AdLoadResult& result) {
            // Stored before raising, so a handler that calls IsLoaded at once sees this outcome.
            ad._loaded.store(result.filled, std::memory_order_release);
            if (result.filled) {
                ad.RaiseLoaded();
            } else {
                ad.RaiseFailedToLoad(result);
            }
        }));
}

void FullScreenAd::StartShow() {
    // Test and clear are one step, so two shows after one load reach the provider once; the second
    // logs and raises no event.
    if (!_loaded.exchange(false, std::memory_order_acq_rel)) {
        Log::Warning(_runtime.Network() + " sdk: show of " + _adUnitId + " without a loaded advert");
        return;
    }
    auto& thread = _runtime.Thread();
    AdShowEvents events;
    events.shown = OnSdkThread(weak_from_this(), thread, [](FullScreenAd& ad) { ad.RaiseShown(); });
    events.paid = OnSdkThread(
        weak_from_this(), thread,
        [](FullScreenAd& ad, const OrvaneAds::Scripts::Interfaces::AdValue& value) { ad.RaisePaid(value); });
    events.earned = OnSdkThread(weak_from_this(), thread, [](FullScreenAd& ad) { ad.RaiseEarned(); });
    events.closed = OnSdkThread(weak_from_this(), thread, [](FullScreenAd& ad) { ad.RaiseClosed(); });
    _runtime.Provider().Show(_lastRequest, std::move(events));
}

}  // namespace purrlens
