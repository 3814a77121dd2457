#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "services/ads/sdk/ad_network_runtime.hpp"

namespace purrlens {

// The part every full-screen advert stand-in shares: it asks the provider for a load or a show on
// the frame loop and raises the outcome on the network's SDK thread. Posted work keeps the advert
// alive; the provider holds it weakly, so an advert dropped by its owner gets no late callbacks.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(AdNetworkRuntime& runtime, AdFormat format, std::string adUnitId);
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    bool IsLoaded() const { return _loaded.load(std::memory_order_acquire); }

protected:
    void StartLoad(AdLoadRequest request);
    // Shows the loaded advert; without one the show fails quietly (the blocks ask IsLoaded first).
    void StartShow();

    // Raised on the SDK thread.
    virtual void RaiseLoaded() = 0;
    virtual void RaiseFailedToLoad(const AdLoadResult& result) = 0;
    virtual void RaiseShown() {}
    virtual void RaisePaid(const OrvaneAds::Scripts::Interfaces::AdValue&) {}
    virtual void RaiseEarned() {}
    virtual void RaiseClosed() = 0;

    AdNetworkRuntime& _runtime;

private:
    AdFormat _format;
    std::string _adUnitId;
    AdLoadRequest _lastRequest;
    std::atomic<bool> _loaded{false};
};

}  // namespace purrlens
