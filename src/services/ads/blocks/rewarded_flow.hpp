#pragma once

#include <string>

#include "services/interfaces/i_analytics.hpp"
#include "services/interfaces/i_rewarded.hpp"

namespace purrlens {
class SettingsStore;
}

namespace OrvaneAds::Scripts::Blocks {

// The show and analytics flow of a rewarded block, the same on every network. A network's block
// supplies its SDK calls and the failure fields it can report.
class RewardedFlow : public Interfaces::IRewarded {
public:
    void ShowReward(const std::string& rewardInfo, const Interfaces::Action& reward,
                    const Interfaces::Action& onNotLoaded) final;

protected:
    RewardedFlow(std::string placementId, OrvaneAnalytics::IAnalytics& analytics,
                 purrlens::SettingsStore& store);

    // Shows the loaded advert.
    virtual void ShowAd() = 0;
    // Adds what the network said about the last failed load to an "ad_rew_fail" event.
    virtual void AddFailureFields(OrvaneAnalytics::ParameterMap& parameters) const = 0;

    // The reward is earned: counts it and pays the player.
    void PayReward();
    void Send(const char* eventName) const;

    std::string _placementId;
    std::string _rewardInfo;
    OrvaneAnalytics::IAnalytics& _analytics;

private:
    OrvaneAnalytics::ParameterMap RewardParameters() const;

    Interfaces::Action _reward;
    purrlens::SettingsStore& _store;
};

}  // namespace OrvaneAds::Scripts::Blocks
