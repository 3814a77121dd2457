#pragma once

#include <functional>

#include "services/ads/singleton.hpp"

namespace OrvaneAds::Scripts::Additional {

// Lends the interstitial limits the frame loop: after every frame's updates it runs its callback.
class InterstitialLimitationsHandler final : public Common::Singleton<InterstitialLimitationsHandler> {
public:
    std::function<void()> afterUpdate;

    void LateUpdate() override {
        if (afterUpdate) afterUpdate();
    }
};

}  // namespace OrvaneAds::Scripts::Additional
