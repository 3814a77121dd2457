/*
 * Offers the advertising interface with dummy blocks, so callers can run their usual flow with no
 * network. Access to the blocks comes from AdBlockSlots; apart from Initialize, the rest is a
 * fixed answer, a plain flag or a call that only warns.
 */
#pragma once

#include <memory>

#include "services/interfaces/ad_block_slots.hpp"
#include "services/interfaces/i_interstitial.hpp"

namespace OrvaneAds {

// IAdsService without an advertising network: every advert succeeds at once. Nothing is stored.
class AdsDummy final : public Scripts::Interfaces::AdBlockSlots {
public:
    void Initialize(OrvaneRemote::Scripts::Data::PlacementType placementType,
                    const Scripts::Interfaces::Action& onInitialize, bool isSplash) override;
    Scripts::Data::Placements GetPlacements() override { return {}; }
    bool IsNonPersonalized() override { return false; }
    void SetNonPersonalized(bool value) override;
    void DisableAds() override;
    // Starts false and follows SetAdsEnabled alone; EnableAds and DisableAds leave it as it is.
    bool AdsEnabled() override { return _adsEnabled; }
    void SetAdsEnabled(bool value) override { _adsEnabled = value; }
    void EnableAds(bool isSplash) override;
    void AddListenerOnPaidEvent(const Scripts::Interfaces::PaidEventAction& action) override;
    void RemoveListenerOnPaidEvent(const Scripts::Interfaces::PaidEventAction& action) override;

private:
    // Owns the block that _currentInterstitial points to after Initialize, since the base keeps
    // only a raw pointer to it.
    std::unique_ptr<Scripts::Interfaces::IInterstitial> _interstitial;
    bool _adsEnabled = false;
};

}  // namespace OrvaneAds
