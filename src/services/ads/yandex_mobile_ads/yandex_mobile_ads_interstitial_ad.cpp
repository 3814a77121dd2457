/*
 * Drives one reusable interstitial through the shared interstitial flow. The constructor
 * subscribes to the SDK events through the callback queue, and closing an advert starts the load
 * of the next one, so the same object serves show after show.
 */
#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_interstitial_ad.hpp"

#include <utility>

namespace OrvaneAds::Scripts::YandexMobileAds {

YandexMobileAdsInterstitialAd::YandexMobileAdsInterstitialAd(OrvaneAnalytics::IAnalytics& analytics,
                                                             const std::string& placementId,
                                                             Interfaces::Action onInterstitialLoaded,
                                                             purrlens::yma::MobileAds& sdk,
                                                             purrlens::SettingsStore& store)
    : InterstitialFlow(analytics, store, std::move(onInterstitialLoaded), false),
      _interstitialAd(purrlens::yma::Interstitial::Create(sdk, placementId)) {
    _currentId = placementId;
    // Both load outcomes end in OneShotLoadCallback, so whoever waits for the load is released on
    // failure too.
    _interstitialAd->OnInterstitialLoaded.Add(_callbacks.Queued([this] { OneShotLoadCallback(); }));
    _interstitialAd->OnInterstitialFailedToLoad.Add(
        _callbacks.Queued([this](const purrlens::yma::AdFailure& failure) {
            // Stored before the callback runs, so AddFailureFields can already report this
            // message.
            _failMessage = failure.Message;
            OneShotLoadCallback();
        }));
    _interstitialAd->OnInterstitialDismissed.Add(_callbacks.Queued([this] { Closed(); }));
}

// The splash flag makes no difference here: the same default request goes out either way.
void YandexMobileAdsInterstitialAd::RequestInterstitial(bool) {
    _interstitialAd->LoadAd(purrlens::yma::AdRequest{});
}

void YandexMobileAdsInterstitialAd::Closed() {
    RequestInterstitial(false);
    Send("ad_int_show");
    EndShow();
}

}  // namespace OrvaneAds::Scripts::YandexMobileAds
