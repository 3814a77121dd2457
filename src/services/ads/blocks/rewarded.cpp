/*
 * Keeps one rewarded advert object and reloads it after each close. Its reward event leads to
 * PayReward in the shared flow, separately from the close event, so closing alone pays nothing.
 */
#include "services/ads/blocks/rewarded.hpp"

#include <utility>

#include "services/ads/blocks/block_constants.hpp"
#include "services/ads/blocks/gma_block_support.hpp"

namespace OrvaneAds::Scripts::Blocks {

Rewarded::Rewarded(std::string videoID, OrvaneAnalytics::IAnalytics& analytics, purrlens::gma::MobileAds& sdk,
                   purrlens::SettingsStore& store)
    : GmaFullScreenBlock(sdk, store, std::move(videoID), analytics, store) {}

purrlens::gma::AdRequest Rewarded::GetRequestRewarded() const {
    return NonPersonalizedRequest(_store);
}

void Rewarded::RequestRewardedVideo() {
    // The handlers are added only when the object is made. Adding them on every request would pay
    // one earned reward several times.
    if (!_rewardBasedVideo) {
        _rewardBasedVideo = purrlens::gma::RewardedAd::Create(_sdk, _placementId);
        // A failed load is only remembered for the next "ad_rew_fail" event; nothing here retries
        // it.
        _rewardBasedVideo->OnAdFailedToLoad.Add(
            _callbacks.Queued([this](const purrlens::gma::AdError& error) { _adError = error; }));
        _rewardBasedVideo->OnUserEarnedReward.Add(_callbacks.Queued([this] { PayReward(); }));
        _rewardBasedVideo->OnAdClosed.Add(_callbacks.Queued([this] { RequestRewardedVideo(); }));
        _rewardBasedVideo->OnPaidEvent.Add(
            _callbacks.Queued([this](const Interfaces::AdValue& value) { Paid(value); }));
    }
    _rewardBasedVideo->LoadAd(GetRequestRewarded());
}

void Rewarded::Paid(const Interfaces::AdValue& value) {
    // Without positive revenue neither event below is sent. A value of 20000 gives the price 0.02.
    if (value.valueMicros <= 0) return;
    OrvaneAnalytics::ParameterMap paid{
        {"placement_id", _placementId},
        {"reward", _rewardInfo},
        {"price", static_cast<float>(value.valueMicros) / DefaultDenominator},
    };
    _analytics.Send("ad_rew_paid", paid, false);
    Send("ad_rew_show");
}

}  // namespace OrvaneAds::Scripts::Blocks
