#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "services/ads/sdk/ad_network_runtime.hpp"

namespace purrlens {

// The part both banner stand-ins share: loads through the provider, shows and hides the strip,
// and raises load outcomes and revenue on the SDK thread.
class BannerAd : public std::enable_shared_from_this<BannerAd> {
public:
    BannerAd(AdNetworkRuntime& runtime, std::string adUnitId);
    virtual ~BannerAd() = default;
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

protected:
    void StartLoad(AdLoadRequest request);
    void ShowStrip();
    void HideStrip();
    // After this no callback of this banner is raised any more.
    void Retire();

    virtual void RaiseLoaded() = 0;
    virtual void RaiseFailedToLoad(const AdLoadResult& result) = 0;
    virtual void RaisePaid(const OrvaneAds::Scripts::Interfaces::AdValue&) {}

    AdNetworkRuntime& _runtime;

private:
    std::string _adUnitId;
    AdLoadRequest _lastRequest;
    bool _shown = false;
    std::atomic<bool> _retired{false};
};

}  // namespace purrlens
