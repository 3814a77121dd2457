#pragma once

#include <string>

#include "services/ads/sdk/ad_provider.hpp"
#include "services/ads/sdk/sdk_thread.hpp"

namespace purrlens {

// What one network stand-in's adverts share: the provider they draw from and the SDK thread
// their callbacks arrive on. It must outlive every advert object made from it.
//
// The thread lives here, but its tasks may reach into the network class built on this one, which
// is torn down first: each such class calls StopThread in its own destructor, so what is queued
// runs while the whole object still exists.
class AdNetworkRuntime {
public:
    AdNetworkRuntime(std::string network, AdProvider& provider)
        : _network(std::move(network)), _provider(provider), _thread(_network + " sdk") {}
    virtual ~AdNetworkRuntime() = default;
    AdNetworkRuntime(const AdNetworkRuntime&) = delete;
    AdNetworkRuntime& operator=(const AdNetworkRuntime&) = delete;

    const std::string& Network() const { return _network; }
    AdProvider& Provider() const { return _provider; }
    SdkThread& Thread() { return _thread; }

protected:
    void StopThread() { _thread.Stop(); }

private:
    std::string _network;
    AdProvider& _provider;
    SdkThread _thread;
};

}  // namespace purrlens
