#pragma once

#include <functional>

namespace OrvaneAds::Scripts::Interfaces {

// True: an interstitial may launch now. An empty function is an absent condition.
using InterstitialLaunchCondition = std::function<bool()>;

}  // namespace OrvaneAds::Scripts::Interfaces
