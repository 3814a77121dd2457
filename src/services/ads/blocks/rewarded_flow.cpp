/*
 * Shows a rewarded advert if one is loaded and pays when the network's block reports the reward.
 * ShowReward keeps the caller's callback, and PayReward runs it later, so showing an advert does
 * not itself pay anything.
 */
#include "services/ads/blocks/rewarded_flow.hpp"

#include <utility>

#include "engine/settings_store.hpp"
#include "services/ads/blocks/block_constants.hpp"

namespace OrvaneAds::Scripts::Blocks {

RewardedFlow::RewardedFlow(std::string placementId, OrvaneAnalytics::IAnalytics& analytics,
                           purrlens::SettingsStore& store)
    : _placementId(std::move(placementId)), _analytics(analytics), _store(store) {}

void RewardedFlow::ShowReward(const std::string& rewardInfo, const Interfaces::Action& reward,
                              const Interfaces::Action& onNotLoaded) {
    // Stored before the loaded check, because the events of both branches send it as "reward".
    _rewardInfo = rewardInfo;
    _reward = reward;
    if (RewardIsLoaded()) {
        ShowAd();
        Send("ad_rew_start");
    } else {
        auto parameters = RewardParameters();
        AddFailureFields(parameters);
        _analytics.Send("ad_rew_fail", parameters, false);
        // The reward callback is not run on this path.
        if (onNotLoaded) onNotLoaded();
    }
}

void RewardedFlow::PayReward() {
    // Counted before paying, so the callback already sees the new total; a reward with no callback
    // is counted too.
    _store.SetInt(RewardedCounterKey, _store.GetInt(RewardedCounterKey, 0) + 1);
    // A copy: paying may start the next advert, which replaces the stored callback.
    const auto reward = _reward;
    if (reward) reward();
}

void RewardedFlow::Send(const char* eventName) const {
    auto parameters = RewardParameters();
    _analytics.Send(eventName, parameters, false);
}

OrvaneAnalytics::ParameterMap RewardedFlow::RewardParameters() const {
    return {{"reward", _rewardInfo}, {"placement_id", _placementId}};
}

}  // namespace OrvaneAds::Scripts::Blocks
