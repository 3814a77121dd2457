/*
 * Implements the interstitial interface without anything to load: it reports itself loaded at all
 * times, and it keeps a launch condition and a launch callback for whoever sets and reads them.
 */
#pragma once

#include "game/contracts/i_interstitial.hpp"

namespace OrvaneAds::Scripts::Dummy {

// An interstitial that is always loaded and ends at once when shown.
class InterstitialDummy final : public Interfaces::IInterstitial {
public:
    bool InterstitialIsLoaded() override { return true; }
    void RequestInterstitial(bool isSplash) override;
    void ShowInterstitial(const std::string& targetScreen, const Interfaces::Action& onEnd,
                          const Interfaces::Action& onFail, bool skipRestrictions) override;
    void SetEnabled(bool value) override;
    // Returns a reference to the stored condition, not its result, so the caller has to test for
    // an empty one before calling it. A later Set call changes what that reference shows.
    const Interfaces::InterstitialLaunchCondition& IsInterstitialCanLaunch() const override {
        return _isInterstitialCanLaunch;
    }
    void SetIsInterstitialCanLaunch(Interfaces::InterstitialLaunchCondition condition) override {
        _isInterstitialCanLaunch = std::move(condition);
    }
    const Interfaces::Action& InterstitialLaunched() const override { return _interstitialLaunched; }
    // Replaces the callback held so far; there is one slot, not a list of listeners.
    void SetInterstitialLaunched(Interfaces::Action action) override {
        _interstitialLaunched = std::move(action);
    }
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override;
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override;

private:
    Interfaces::InterstitialLaunchCondition _isInterstitialCanLaunch;
    Interfaces::Action _interstitialLaunched;
};

}  // namespace OrvaneAds::Scripts::Dummy
