#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_interstitial_ad.hpp"

#include <utility>

#include "engine/settings_store.hpp"

namespace OrvaneAds::Scripts::YandexMobileAds {

YandexMobileAdsInterstitialAd::YandexMobileAdsInterstitialAd(OrvaneAnalytics::IAnalytics& analytics,
                                                             const std::string& placementId,
                                                             Interfaces::Action onInterstitialLoaded,
                                                             purrlens::yma::MobileAds& sdk,
                                                             purrlens::SettingsStore& store)
    : _interstitialAd(purrlens::yma::Interstitial::Create(sdk, placementId)),
      _onInterstitialLoaded(std::move(onInterstitialLoaded)),
      _analytics(analytics),
      _currentId(placementId),
      _store(store) {
    _interstitialAd->OnInterstitialLoaded.Add(_callbacks.Queued([this] { LoadOutcome(); }));
    _interstitialAd->OnInterstitialFailedToLoad.Add(
        _callbacks.Queued([this](const purrlens::yma::AdFailure& failure) {
            _failMessage = failure.Message;
            LoadOutcome();
        }));
    _interstitialAd->OnInterstitialDismissed.Add(_callbacks.Queued([this] { Closed(); }));
}

void YandexMobileAdsInterstitialAd::RequestInterstitial(bool) {
    _interstitialAd->LoadAd(purrlens::yma::AdRequest{});
}

void YandexMobileAdsInterstitialAd::LoadOutcome() {
    if (_isInitialized) return;
    _isInitialized = true;
    auto callback = std::exchange(_onInterstitialLoaded, {});
    if (callback) callback();
}

void YandexMobileAdsInterstitialAd::ShowInterstitial(const std::string& targetScreen,
                                                     const Interfaces::Action& onEnd,
                                                     const Interfaces::Action& onFail,
                                                     bool skipRestrictions) {
    if (!_isEnabled) {
        if (onFail) onFail();
        return;
    }
    _onEndInterstitial = onEnd;
    if (!skipRestrictions && _isInterstitialCanLaunch && !_isInterstitialCanLaunch()) {
        // A copy: the callback may start another show, which replaces the stored one.
        const auto onEndInterstitial = _onEndInterstitial;
        if (onEndInterstitial) onEndInterstitial();
        return;
    }
    _targetScreen = targetScreen;
    {
        OrvaneAnalytics::ParameterMap parameters{{"to_screen", _targetScreen}, {"placement_id", _currentId}};
        _analytics.Send("ad_int_trig", parameters, false);
    }
    if (InterstitialIsLoaded()) {
        if (const auto launched = _interstitialLaunched) launched();
        _interstitialAd->Show();
        OrvaneAnalytics::ParameterMap parameters{{"to_screen", _targetScreen}, {"placement_id", _currentId}};
        _analytics.Send("ad_int_start", parameters, false);
        _store.SetInt(InterstitialCounterKey, _store.GetInt(InterstitialCounterKey, 0) + 1);
    } else {
        OrvaneAnalytics::ParameterMap parameters{{"to_screen", _targetScreen}, {"placement_id", _currentId}};
        if (_failMessage) parameters.Add("message", *_failMessage);
        _analytics.Send("ad_int_fail", parameters, false);
        if (onFail) onFail();
    }
}

void YandexMobileAdsInterstitialAd::Closed() {
    RequestInterstitial(false);
    OrvaneAnalytics::ParameterMap parameters{{"to_screen", _targetScreen}, {"placement_id", _currentId}};
    _analytics.Send("ad_int_show", parameters, false);
    const auto onEndInterstitial = _onEndInterstitial;
    if (onEndInterstitial) onEndInterstitial();
}

}  // namespace OrvaneAds::Scripts::YandexMobileAds
