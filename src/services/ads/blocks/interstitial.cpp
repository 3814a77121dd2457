#include "services/ads/blocks/interstitial.hpp"

#include <cstdint>
#include <utility>

#include "engine/log.hpp"
#include "engine/settings_store.hpp"
#include "services/ads/blocks/block_constants.hpp"
#include "services/ads/non_personalized_choice.hpp"

namespace OrvaneAds::Scripts::Blocks {

namespace {
constexpr const char* LoadedLine = "[IAnalytics] InterstitialAdOnOnAdLoaded";
}

Interstitial::Interstitial(std::string interstitialSplashID, std::string interstitialID,
                           OrvaneAnalytics::IAnalytics& analytics, Interfaces::Action onInterstitialLoaded,
                           purrlens::gma::MobileAds& sdk, purrlens::SettingsStore& store)
    : _interstitialSplashID(std::move(interstitialSplashID)),
      _interstitialID(std::move(interstitialID)),
      _analytics(analytics),
      _onInterstitialLoaded(std::move(onInterstitialLoaded)),
      _sdk(sdk),
      _store(store) {}

purrlens::gma::AdRequest Interstitial::GetRequestInterstitial() const {
    purrlens::gma::AdRequest request;
    request.AddExtra("npa", Additional::NonPersonalizedChoice(_store));
    return request;
}

void Interstitial::RequestInterstitial(bool isSplash) {
    if (!_isEnabled) {
        purrlens::Log::Info(LoadedLine);
        OneShotLoadCallback();
        return;
    }
    _currentId = isSplash ? _interstitialSplashID : _interstitialID;
    if (!_interstitialAd) {
        _interstitialAd = purrlens::gma::InterstitialAd::Create(_sdk, _currentId);
        _interstitialAd->OnAdClosed.Add(_callbacks.Queued([this] { Closed(); }));
        _interstitialAd->OnAdLoaded.Add(_callbacks.Queued([this] { LoadOutcome(); }));
        _interstitialAd->OnAdFailedToLoad.Add(_callbacks.Queued([this](const purrlens::gma::AdError& error) {
            _adError = error;
            LoadOutcome();
        }));
        _interstitialAd->OnPaidEvent.Add(
            _callbacks.Queued([this](const Interfaces::AdValue& value) { Paid(value); }));
    }
    _interstitialAd->LoadAd(GetRequestInterstitial());
}

void Interstitial::LoadOutcome() {
    purrlens::Log::Info(LoadedLine);
    OneShotLoadCallback();
}

void Interstitial::OneShotLoadCallback() {
    if (_isInitialized) return;
    _isInitialized = true;
    auto callback = std::exchange(_onInterstitialLoaded, {});
    if (callback) callback();
}

void Interstitial::ShowInterstitial(const std::string& targetScreen, const Interfaces::Action& onEnd,
                                    const Interfaces::Action& onFail, bool skipRestrictions) {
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
        if (_adError) {
            parameters.Add("code", static_cast<std::int32_t>(_adError->code));
            parameters.Add("message", _adError->message);
        }
        _analytics.Send("ad_int_fail", parameters, false);
        if (onFail) onFail();
    }
}

void Interstitial::Closed() {
    RequestInterstitial(false);
    const auto onEndInterstitial = _onEndInterstitial;
    if (onEndInterstitial) onEndInterstitial();
}

void Interstitial::Paid(const Interfaces::AdValue& value) {
    if (value.valueMicros <= 0) return;
    OrvaneAnalytics::ParameterMap paid{
        {"placement_id", _currentId},
        {"to_screen", _targetScreen},
        {"price", static_cast<float>(value.valueMicros) / DefaultDenominator},
    };
    _analytics.Send("ad_int_paid", paid, false);
    OrvaneAnalytics::ParameterMap show{{"to_screen", _targetScreen}, {"placement_id", _currentId}};
    _analytics.Send("ad_int_show", show, false);
}

}  // namespace OrvaneAds::Scripts::Blocks
