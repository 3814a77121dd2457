/*
 * Drives one reusable rewarded advert through the shared rewarded flow. SDK events arrive through
 * the callback queue; an earned reward is reported and paid, and the next load is requested
 * afterwards.
 */
#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_rewarded_ad.hpp"

namespace OrvaneAds::Scripts::YandexMobileAds {

YandexMobileAdsRewardedAd::YandexMobileAdsRewardedAd(const std::string& placementId,
                                                     OrvaneAnalytics::IAnalytics& analytics,
                                                     purrlens::yma::MobileAds& sdk,
                                                     purrlens::SettingsStore& store)
    : RewardedFlow(placementId, analytics, store),
      _rewardedAd(purrlens::yma::RewardedAd::Create(sdk, placementId)) {
    // A failed load only records its message for AddFailureFields; no new load is started from
    // here.
    _rewardedAd->OnRewardedAdFailedToLoad.Add(_callbacks.Queued(
        [this](const purrlens::yma::AdFailure& failure) { _failMessage = failure.Message; }));
    _rewardedAd->OnRewardedAdShown.Add(_callbacks.Queued([] {}));
    // Closing the advert without earning the reward never reaches Rewarded, so the next load has
    // to be requested here.
    _rewardedAd->OnRewardedAdDismissed.Add(_callbacks.Queued([this] { RequestRewardedVideo(); }));
    _rewardedAd->OnRewarded.Add(_callbacks.Queued([this] { Rewarded(); }));
}

void YandexMobileAdsRewardedAd::Rewarded() {
    Send("ad_rew_show");
    PayReward();
    RequestRewardedVideo();
}

}  // namespace OrvaneAds::Scripts::YandexMobileAds
