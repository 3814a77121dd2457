/*
 * Decides whether an interstitial may be shown, reports the steps to analytics and counts the
 * shows. ShowInterstitial checks the enabled flag, then the launch limit, then whether an advert
 * is loaded. A disabled block or a missing advert ends in onFail, while a show stopped by the
 * limit ends in onEnd. The network's block supplies the advert and calls back for the load outcome
 * and the end of a show.
 */
#include "services/ads/blocks/interstitial_flow.hpp"

#include <utility>

#include "engine/settings_store.hpp"
#include "services/ads/blocks/block_constants.hpp"

namespace OrvaneAds::Scripts::Blocks {

InterstitialFlow::InterstitialFlow(OrvaneAnalytics::IAnalytics& analytics, purrlens::SettingsStore& store,
                                   Interfaces::Action onInterstitialLoaded, bool isEnabled)
    : _analytics(analytics),
      _isEnabled(isEnabled),
      _store(store),
      _onInterstitialLoaded(std::move(onInterstitialLoaded)) {}

void InterstitialFlow::ShowInterstitial(const std::string& targetScreen, const Interfaces::Action& onEnd,
                                        const Interfaces::Action& onFail, bool skipRestrictions) {
    if (!_isEnabled) {
        if (onFail) onFail();
        return;
    }
    // Has to be stored before the limit check, because EndShow runs the stored callback.
    _onEndInterstitial = onEnd;
    // A limit hook that is not set allows the show, and skipRestrictions leaves the hook unasked.
    if (!skipRestrictions && _isInterstitialCanLaunch && !_isInterstitialCanLaunch()) {
        EndShow();
        return;
    }
    // Set before the first Send, which reads it as "to_screen". A show stopped by the limit sends
    // no event and keeps the previous screen.
    _targetScreen = targetScreen;
    Send("ad_int_trig");
    if (InterstitialIsLoaded()) {
        if (const auto launched = _interstitialLaunched) launched();
        ShowAd();
        Send("ad_int_start");
        // A missing counter reads as 0, so the first show stores 1.
        _store.SetInt(InterstitialCounterKey, _store.GetInt(InterstitialCounterKey, 0) + 1);
    } else {
        auto parameters = ScreenParameters();
        AddFailureFields(parameters);
        _analytics.Send("ad_int_fail", parameters, false);
        if (onFail) onFail();
    }
}

void InterstitialFlow::OneShotLoadCallback() {
    if (_isInitialized) return;
    // Set before the callback runs, so a load outcome reported from inside it cannot run it again.
    _isInitialized = true;
    auto callback = std::exchange(_onInterstitialLoaded, {});
    if (callback) callback();
}

void InterstitialFlow::EndShow() const {
    // A copy: the callback may start another show, which replaces the stored one.
    const auto onEndInterstitial = _onEndInterstitial;
    if (onEndInterstitial) onEndInterstitial();
}

void InterstitialFlow::Send(const char* eventName) const {
    auto parameters = ScreenParameters();
    _analytics.Send(eventName, parameters, false);
}

OrvaneAnalytics::ParameterMap InterstitialFlow::ScreenParameters() const {
    return {{"to_screen", _targetScreen}, {"placement_id", _currentId}};
}

}  // namespace OrvaneAds::Scripts::Blocks
