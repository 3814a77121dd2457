#pragma once

#include <utility>

#include "services/interfaces/i_interstitial.hpp"

namespace OrvaneAds::Scripts::Interfaces {

// The two hooks the interstitial limits set on every interstitial block, kept once for the
// networks' blocks and the stand-in.
class InterstitialLaunchHooks : public IInterstitial {
public:
    const InterstitialLaunchCondition& IsInterstitialCanLaunch() const final {
        return _isInterstitialCanLaunch;
    }
    void SetIsInterstitialCanLaunch(InterstitialLaunchCondition condition) final {
        _isInterstitialCanLaunch = std::move(condition);
    }
    const Action& InterstitialLaunched() const final { return _interstitialLaunched; }
    void SetInterstitialLaunched(Action action) final { _interstitialLaunched = std::move(action); }

protected:
    InterstitialLaunchHooks() = default;

    InterstitialLaunchCondition _isInterstitialCanLaunch;
    Action _interstitialLaunched;
};

}  // namespace OrvaneAds::Scripts::Interfaces
