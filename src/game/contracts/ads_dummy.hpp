/*
 * Holds the banner, rewarded and current interstitial adverts that callers such as Ads fetch
 * through the IAdsService interface. The setters put the adverts in place and the getters hand out
 * plain pointers, which are null until something has been set. The banner and rewarded video are
 * owned here, while the current interstitial is only pointed to.
 */
#pragma once

#include <memory>

#include "game/contracts/i_ads_service.hpp"
#include "game/contracts/i_interstitial.hpp"

namespace OrvaneAds {

// IAdsService without an advertising network: every advert succeeds at once. Nothing is stored.
class AdsDummy final : public Scripts::Interfaces::IAdsService {
public:
    void Initialize(OrvaneRemote::Scripts::Data::PlacementType placementType,
                    const Scripts::Interfaces::Action& onInitialize, bool isSplash) override;
    Scripts::Data::Placements GetPlacements() override { return {}; }
    bool IsNonPersonalized() override { return false; }
    void SetNonPersonalized(bool value) override;
    void DisableAds() override;
    Scripts::Interfaces::IBanner* Banner() const override { return _banner.get(); }
    // Takes ownership and destroys the previous banner, so a pointer obtained earlier from
    // Banner() must not be used afterwards. SetRewarded works the same way.
    void SetBanner(std::unique_ptr<Scripts::Interfaces::IBanner> banner) override {
        _banner = std::move(banner);
    }
    Scripts::Interfaces::IRewarded* Rewarded() const override { return _rewarded.get(); }
    void SetRewarded(std::unique_ptr<Scripts::Interfaces::IRewarded> rewarded) override {
        _rewarded = std::move(rewarded);
    }
    Scripts::Interfaces::IInterstitialBase* CurrentInterstitial() const override {
        return _currentInterstitial;
    }
    // Ownership stays outside this call: the object must outlive its use here, or be replaced by
    // null, which Ads::Show takes as no interstitial and loads the scene directly.
    void SetCurrentInterstitial(Scripts::Interfaces::IInterstitialBase* interstitial) override {
        _currentInterstitial = interstitial;
    }
    bool AdsEnabled() override { return _adsEnabled; }
    void SetAdsEnabled(bool value) override { _adsEnabled = value; }
    void EnableAds(bool isSplash) override;
    void AddListenerOnPaidEvent(const Scripts::Interfaces::PaidEventAction& action) override;
    void RemoveListenerOnPaidEvent(const Scripts::Interfaces::PaidEventAction& action) override;

private:
    std::unique_ptr<Scripts::Interfaces::IBanner> _banner;
    std::unique_ptr<Scripts::Interfaces::IRewarded> _rewarded;
    std::unique_ptr<Scripts::Interfaces::IInterstitial> _interstitial;
    Scripts::Interfaces::IInterstitialBase* _currentInterstitial = nullptr;
    bool _adsEnabled = false;
};

}  // namespace OrvaneAds
