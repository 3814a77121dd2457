#pragma once

#include <functional>

#include "services/ads/sdk/ad_network_runtime.hpp"

namespace purrlens::gma {

// The Google Mobile Ads stand-in's runtime.
class MobileAds final : public AdNetworkRuntime {
public:
    explicit MobileAds(AdProvider& provider, float bannerHeightPixels = 100.0f)
        : AdNetworkRuntime("google", provider), _bannerHeightPixels(bannerHeightPixels) {}
    ~MobileAds() override { StopThread(); }

    // Starts the SDK; the completion arrives on the SDK thread.
    void Initialize(std::function<void()> onInitialized);
    bool Initialized() const;
    // The standard 320 x 50 banner in device pixels.
    float BannerHeightPixels() const { return _bannerHeightPixels; }

private:
    float _bannerHeightPixels;
    std::atomic<bool> _initialized{false};
};

}  // namespace purrlens::gma
