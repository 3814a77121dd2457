#pragma once

#include <string>

#include "services/ads/sdk/ad_provider.hpp"

namespace purrlens {

// The full-screen house advert on show, as the renderer draws it: a card with a countdown, then a
// close control.
struct AdOverlay {
    AdFormat format = AdFormat::Interstitial;
    std::string network;
    std::string adUnitId;
    double secondsLeft = 0;  // of the countdown
    bool closable = false;   // the close control is there
    bool rewardEarned = false;
};

}  // namespace purrlens
