#pragma once

#include <string>

#include "services/interfaces/ad_callbacks.hpp"
#include "services/interfaces/interstitial_launch_condition.hpp"

namespace OrvaneAds::Scripts::Interfaces {

class IInterstitialBase {
public:
    virtual ~IInterstitialBase() = default;

    virtual bool InterstitialIsLoaded() = 0;
    virtual void RequestInterstitial(bool isSplash) = 0;
    // Implementations name the last parameter skipRestrictions: when true the launch condition is
    // not consulted.
    virtual void ShowInterstitial(const std::string& targetScreen, const Action& onEnd, const Action& onFail,
                                  bool isSplash) = 0;
    virtual void SetEnabled(bool value) = 0;
    virtual const InterstitialLaunchCondition& IsInterstitialCanLaunch() const = 0;
    virtual void SetIsInterstitialCanLaunch(InterstitialLaunchCondition condition) = 0;
    // Called just before an interstitial is shown.
    virtual const Action& InterstitialLaunched() const = 0;
    virtual void SetInterstitialLaunched(Action action) = 0;
    virtual void AddListenerOnPaidEvent(const PaidEventAction& action) = 0;
    virtual void RemoveListenerOnPaidEvent(const PaidEventAction& action) = 0;

protected:
    IInterstitialBase() = default;
    IInterstitialBase(const IInterstitialBase&) = default;
    IInterstitialBase& operator=(const IInterstitialBase&) = default;
};

}  // namespace OrvaneAds::Scripts::Interfaces
