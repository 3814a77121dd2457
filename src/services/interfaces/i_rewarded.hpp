#pragma once

#include <string>

#include "services/interfaces/ad_callbacks.hpp"

namespace OrvaneAds::Scripts::Interfaces {

class IRewarded {
public:
    virtual ~IRewarded() = default;

    virtual void RequestRewardedVideo() = 0;
    virtual bool RewardIsLoaded() = 0;
    // rewardInfo names what the player earns (reported to analytics); reward runs once it is
    // earned; onNotLoaded when no advert is ready.
    virtual void ShowReward(const std::string& rewardInfo, const Action& reward,
                            const Action& onNotLoaded) = 0;
    virtual void AddListenerOnPaidEvent(const PaidEventAction& action) = 0;
    virtual void RemoveListenerOnPaidEvent(const PaidEventAction& action) = 0;

protected:
    IRewarded() = default;
    IRewarded(const IRewarded&) = default;
    IRewarded& operator=(const IRewarded&) = default;
};

}  // namespace OrvaneAds::Scripts::Interfaces
