#pragma once

#include <functional>

#include "services/ads/sdk/ad_network_runtime.hpp"
#include "services/ads/sdk/yma_ad_request.hpp"

namespace purrlens::yma {

// The Yandex Mobile Ads stand-in's runtime. Like the real SDK it keeps the user's consent to
// personalised adverts SDK-wide rather than in each request; ours asks for it at every load, so a
// choice changed between two loads applies from the next one.
class MobileAds final : public AdNetworkRuntime {
public:
    explicit MobileAds(AdProvider& provider) : AdNetworkRuntime("yandex", provider) {}
    ~MobileAds() override { StopThread(); }

    // Answers true when the player asked for non-personalised adverts. Frame loop only.
    void SetNonPersonalizedSource(std::function<bool()> source) { _nonPersonalized = std::move(source); }

    AdLoadRequest ToLoadRequest(const AdRequest&) const {
        AdLoadRequest request;
        request.nonPersonalized = _nonPersonalized && _nonPersonalized();
        return request;
    }

private:
    std::function<bool()> _nonPersonalized;
};

}  // namespace purrlens::yma
