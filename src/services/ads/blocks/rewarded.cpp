#include "services/ads/blocks/rewarded.hpp"

#include <cstdint>

#include "engine/settings_store.hpp"
#include "services/ads/blocks/block_constants.hpp"
#include "services/ads/non_personalized_choice.hpp"

namespace OrvaneAds::Scripts::Blocks {

Rewarded::Rewarded(std::string videoID, OrvaneAnalytics::IAnalytics& analytics, purrlens::gma::MobileAds& sdk,
                   purrlens::SettingsStore& store)
    : _videoID(std::move(videoID)), _analytics(analytics), _sdk(sdk), _store(store) {}

purrlens::gma::AdRequest Rewarded::GetRequestRewarded() const {
    purrlens::gma::AdRequest request;
    request.AddExtra("npa", Additional::NonPersonalizedChoice(_store));
    return request;
}

void Rewarded::RequestRewardedVideo() {
    if (!_rewardBasedVideo) {
        _rewardBasedVideo = purrlens::gma::RewardedAd::Create(_sdk, _videoID);
        _rewardBasedVideo->OnAdFailedToLoad.Add(
            _callbacks.Queued([this](const purrlens::gma::AdError& error) { _adError = error; }));
        _rewardBasedVideo->OnUserEarnedReward.Add(_callbacks.Queued([this] { EarnedReward(); }));
        _rewardBasedVideo->OnAdClosed.Add(_callbacks.Queued([this] { RequestRewardedVideo(); }));
        _rewardBasedVideo->OnPaidEvent.Add(
            _callbacks.Queued([this](const Interfaces::AdValue& value) { Paid(value); }));
    }
    _rewardBasedVideo->LoadAd(GetRequestRewarded());
}

void Rewarded::ShowReward(const std::string& rewardInfo, const Interfaces::Action& reward,
                          const Interfaces::Action& onNotLoaded) {
    _rewardInfo = rewardInfo;
    _reward = reward;
    if (RewardIsLoaded()) {
        _rewardBasedVideo->Show();
        OrvaneAnalytics::ParameterMap parameters{{"reward", _rewardInfo}, {"placement_id", _videoID}};
        _analytics.Send("ad_rew_start", parameters, false);
    } else {
        OrvaneAnalytics::ParameterMap parameters{{"reward", _rewardInfo}, {"placement_id", _videoID}};
        if (_adError) {
            parameters.Add("code", static_cast<std::int32_t>(_adError->code));
            parameters.Add("message", _adError->message);
        }
        _analytics.Send("ad_rew_fail", parameters, false);
        if (onNotLoaded) onNotLoaded();
    }
}

void Rewarded::EarnedReward() {
    _store.SetInt(RewardedCounterKey, _store.GetInt(RewardedCounterKey, 0) + 1);
    // A copy: paying may start the next advert, which replaces the stored callback.
    const auto reward = _reward;
    if (reward) reward();
}

void Rewarded::Paid(const Interfaces::AdValue& value) {
    if (value.valueMicros <= 0) return;
    OrvaneAnalytics::ParameterMap paid{
        {"placement_id", _videoID},
        {"reward", _rewardInfo},
        {"price", static_cast<float>(value.valueMicros) / DefaultDenominator},
    };
    _analytics.Send("ad_rew_paid", paid, false);
    OrvaneAnalytics::ParameterMap show{{"reward", _rewardInfo}, {"placement_id", _videoID}};
    _analytics.Send("ad_rew_show", show, false);
}

}  // namespace OrvaneAds::Scripts::Blocks
