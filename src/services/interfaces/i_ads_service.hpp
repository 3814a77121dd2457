#pragma once

#include <memory>

#include "services/interfaces/ad_callbacks.hpp"
#include "services/interfaces/i_banner.hpp"
#include "services/interfaces/i_interstitial_base.hpp"
#include "services/interfaces/i_rewarded.hpp"
#include "services/interfaces/i_service.hpp"
#include "services/interfaces/placement_type.hpp"
#include "services/interfaces/placements.hpp"

namespace OrvaneAds::Scripts::Interfaces {

// The advertising service. The blocks are absent (null) until the service has created them; the
// service owns the banner and rewarded blocks, CurrentInterstitial only refers to an interstitial
// block that the service keeps alive.
class IAdsService : public Common::IService {
public:
    virtual void Initialize(OrvaneRemote::Scripts::Data::PlacementType placementType,
                            const Action& onInitialize, bool isSplash) = 0;
    virtual Data::Placements GetPlacements() = 0;
    virtual bool IsNonPersonalized() = 0;
    virtual void SetNonPersonalized(bool value) = 0;
    virtual void DisableAds() = 0;
    virtual IBanner* Banner() const = 0;
    virtual void SetBanner(std::unique_ptr<IBanner> banner) = 0;
    virtual IRewarded* Rewarded() const = 0;
    virtual void SetRewarded(std::unique_ptr<IRewarded> rewarded) = 0;
    virtual IInterstitialBase* CurrentInterstitial() const = 0;
    virtual void SetCurrentInterstitial(IInterstitialBase* interstitial) = 0;
    virtual bool AdsEnabled() = 0;
    virtual void SetAdsEnabled(bool value) = 0;
    virtual void EnableAds(bool isSplash) = 0;
    virtual void AddListenerOnPaidEvent(const PaidEventAction& action) = 0;
    virtual void RemoveListenerOnPaidEvent(const PaidEventAction& action) = 0;

protected:
    IAdsService() = default;
};

}  // namespace OrvaneAds::Scripts::Interfaces
