#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_rewarded_ad.hpp"

#include "engine/settings_store.hpp"

namespace OrvaneAds::Scripts::YandexMobileAds {

YandexMobileAdsRewardedAd::YandexMobileAdsRewardedAd(const std::string& placementId,
                                                     OrvaneAnalytics::IAnalytics& analytics,
                                                     purrlens::yma::MobileAds& sdk,
                                                     purrlens::SettingsStore& store)
    : _rewardedAd(purrlens::yma::RewardedAd::Create(sdk, placementId)),
      _analytics(analytics),
      _placementId(placementId),
      _store(store) {
    _rewardedAd->OnRewardedAdFailedToLoad.Add(_callbacks.Queued(
        [this](const purrlens::yma::AdFailure& failure) { _failMessage = failure.Message; }));
    _rewardedAd->OnRewardedAdShown.Add(_callbacks.Queued([] {}));
    _rewardedAd->OnRewardedAdDismissed.Add(_callbacks.Queued([this] { RequestRewardedVideo(); }));
    _rewardedAd->OnRewarded.Add(_callbacks.Queued([this] { Rewarded(); }));
}

void YandexMobileAdsRewardedAd::ShowReward(const std::string& rewardInfo, const Interfaces::Action& reward,
                                           const Interfaces::Action& onNotLoaded) {
    _rewardInfo = rewardInfo;
    _reward = reward;
    if (RewardIsLoaded()) {
        _rewardedAd->Show();
        OrvaneAnalytics::ParameterMap parameters{{"reward", _rewardInfo}, {"placement_id", _placementId}};
        _analytics.Send("ad_rew_start", parameters, false);
    } else {
        OrvaneAnalytics::ParameterMap parameters{{"reward", _rewardInfo}, {"placement_id", _placementId}};
        if (_failMessage) parameters.Add("message", *_failMessage);
        _analytics.Send("ad_rew_fail", parameters, false);
        if (onNotLoaded) onNotLoaded();
    }
}

void YandexMobileAdsRewardedAd::Rewarded() {
    OrvaneAnalytics::ParameterMap parameters{{"reward", _rewardInfo}, {"placement_id", _placementId}};
    _analytics.Send("ad_rew_show", parameters, false);
    _store.SetInt(RewardedCounterKey, _store.GetInt(RewardedCounterKey, 0) + 1);
    const auto reward = _reward;
    if (reward) reward();
    RequestRewardedVideo();
}

}  // namespace OrvaneAds::Scripts::YandexMobileAds
