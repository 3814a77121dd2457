#pragma once

#include "services/interfaces/interstitial_launch_hooks.hpp"

namespace OrvaneAds::Scripts::Dummy {

// An interstitial that is always loaded and ends at once when shown.
class InterstitialDummy final : public Interfaces::InterstitialLaunchHooks {
public:
    bool InterstitialIsLoaded() override { return true; }
    void RequestInterstitial(bool isSplash) override;
    void ShowInterstitial(const std::string& targetScreen, const Interfaces::Action& onEnd,
                          const Interfaces::Action& onFail, bool skipRestrictions) override;
    void SetEnabled(bool value) override;
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override;
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override;
};

}  // namespace OrvaneAds::Scripts::Dummy
