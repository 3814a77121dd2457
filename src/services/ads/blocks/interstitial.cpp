/*
 * Connects one Google interstitial object to the shared show flow. A request starts a load, and
 * its success or failure ends in LoadOutcome, which releases the one-time loaded callback. Closing
 * an advert asks for the next one and then ends the show for the caller.
 */
#include "services/ads/blocks/interstitial.hpp"

#include <utility>

#include "engine/log.hpp"
#include "services/ads/blocks/block_constants.hpp"
#include "services/ads/blocks/gma_block_support.hpp"

namespace OrvaneAds::Scripts::Blocks {

namespace {
constexpr const char* LoadedLine = "[IAnalytics] InterstitialAdOnOnAdLoaded";
}

// The final true makes this block start enabled, unlike the banner. The store is passed twice,
// once for building requests and once for the flow's show counter.
Interstitial::Interstitial(std::string interstitialSplashID, std::string interstitialID,
                           OrvaneAnalytics::IAnalytics& analytics, Interfaces::Action onInterstitialLoaded,
                           purrlens::gma::MobileAds& sdk, purrlens::SettingsStore& store)
    : GmaFullScreenBlock(sdk, store, analytics, store, std::move(onInterstitialLoaded), true),
      _interstitialSplashID(std::move(interstitialSplashID)),
      _interstitialID(std::move(interstitialID)) {}

purrlens::gma::AdRequest Interstitial::GetRequestInterstitial() const {
    return NonPersonalizedRequest(_store);
}

void Interstitial::RequestInterstitial(bool isSplash) {
    if (!_isEnabled) {
        purrlens::Log::Info(LoadedLine);
        // A disabled block loads nothing, so it reports the outcome at once; otherwise code
        // waiting for the first load would never be called.
        OneShotLoadCallback();
        return;
    }
    _currentId = isSplash ? _interstitialSplashID : _interstitialID;
    if (!_interstitialAd) {
        _interstitialAd = purrlens::gma::InterstitialAd::Create(_sdk, _currentId);
        _interstitialAd->OnAdClosed.Add(_callbacks.Queued([this] { Closed(); }));
        _interstitialAd->OnAdLoaded.Add(_callbacks.Queued([this] { LoadOutcome(); }));
        _interstitialAd->OnAdFailedToLoad.Add(_callbacks.Queued([this](const purrlens::gma::AdError& error) {
            // Stored before LoadOutcome, so a show attempted from the loaded callback can already
            // report this error.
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

void Interstitial::Closed() {
    // Comes before EndShow, so while the block is enabled the next load has been asked for by the
    // time the caller's end callback runs.
    RequestInterstitial(false);
    EndShow();
}

void Interstitial::Paid(const Interfaces::AdValue& value) {
    if (value.valueMicros <= 0) return;
    OrvaneAnalytics::ParameterMap paid{
        {"placement_id", _currentId},
        {"to_screen", _targetScreen},
        {"price", static_cast<float>(value.valueMicros) / DefaultDenominator},
    };
    _analytics.Send("ad_int_paid", paid, false);
    // This event follows positive revenue only, whereas "ad_int_start" is sent as soon as the
    // advert is shown.
    Send("ad_int_show");
}

}  // namespace OrvaneAds::Scripts::Blocks
