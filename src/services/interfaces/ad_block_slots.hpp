#pragma once

#include <memory>
#include <utility>

#include "services/interfaces/i_ads_service.hpp"

namespace OrvaneAds::Scripts::Interfaces {

// Where an advertising service keeps its blocks, written once for the real service and the
// stand-in. The banner and rewarded blocks are owned; the current interstitial is only referred to.
class AdBlockSlots : public IAdsService {
public:
    IBanner* Banner() const final { return _banner.get(); }
    void SetBanner(std::unique_ptr<IBanner> banner) final { _banner = std::move(banner); }
    IRewarded* Rewarded() const final { return _rewarded.get(); }
    void SetRewarded(std::unique_ptr<IRewarded> rewarded) final { _rewarded = std::move(rewarded); }
    IInterstitialBase* CurrentInterstitial() const final { return _currentInterstitial; }
    void SetCurrentInterstitial(IInterstitialBase* interstitial) final {
        _currentInterstitial = interstitial;
    }

protected:
    AdBlockSlots() = default;

    std::unique_ptr<IBanner> _banner;
    std::unique_ptr<IRewarded> _rewarded;
    IInterstitialBase* _currentInterstitial = nullptr;
};

}  // namespace OrvaneAds::Scripts::Interfaces
