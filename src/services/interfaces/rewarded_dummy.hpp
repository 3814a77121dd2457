#pragma once

#include "services/interfaces/i_rewarded.hpp"

namespace OrvaneAds::Scripts::Dummy {

// A rewarded advert that pays at once.
class RewardedDummy final : public Interfaces::IRewarded {
public:
    void RequestRewardedVideo() override;
    bool RewardIsLoaded() override { return true; }
    void ShowReward(const std::string& rewardInfo, const Interfaces::Action& reward,
                    const Interfaces::Action& onNotLoaded) override;
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override;
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override;
};

}  // namespace OrvaneAds::Scripts::Dummy
