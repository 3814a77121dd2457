/*
 * Decides whether an interstitial may be shown, from the taps counted and the time passed since
 * the last launch. The constructor hooks the check and the launch report into each interstitial
 * and has a frame handler count taps. The launch time is kept in the settings store, while the
 * taps are only in memory.
 */
#include "services/ads/limitations.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings_store.hpp"
#include "engine/wall_clock.hpp"
#include "services/ads/interstitial_limitations_handler.hpp"
#include "services/ads/invariant_date_time.hpp"

namespace OrvaneAds::Scripts::Additional {

namespace {
// 1 January of year 1, 00:00:00: an installation that never showed an interstitial.
constexpr std::string_view NeverLaunched = "01/01/0001 00:00:00";
}  // namespace

Limitations::Limitations(purrlens::Engine& engine, const Data::OrvaneAdsSettings& adsSettings,
                         const std::vector<Interfaces::IInterstitialBase*>& interstitialBase)
    : _adsSettings(adsSettings), _engine(engine) {
    for (auto* interstitial : interstitialBase) {
        if (!interstitial) continue;
        // Both hooks capture this, so the interstitial must not launch once the limits are gone.
        interstitial->SetIsInterstitialCanLaunch([this] { return IsAvailable(); });
        interstitial->SetInterstitialLaunched([this] { Launch(); });
    }
    auto& object = _engine.CreateObject("Interstitial Limitations Handler");
    _engine.AddBehaviour<InterstitialLimitationsHandler>(object);
    // A handler kept from earlier limits destroys the new one; it then counts for these limits,
    // which would otherwise never see a tap.
    _handler = InterstitialLimitationsHandler::Instance;
    if (_handler) _handler->SetAfterUpdate(this, [this] { CountTap(); });
}

Limitations::~Limitations() {
    // The handler outlives scene loads and may outlive us.
    if (_handler && InterstitialLimitationsHandler::Instance == _handler) _handler->ClearAfterUpdate(this);
}

bool Limitations::IsAvailable() {
    if (!_adsSettings.EnableLimitations) return true;
    const bool enoughClicks = CheckEnoughClicks();
    // A limit of exactly 0 turns the time check off, leaving only the taps to decide.
    if (_adsSettings.TimeLimit == 0.0f) return enoughClicks;
    const bool timeIsReady = CheckTimeIsReady();
    return enoughClicks && timeIsReady;
}

bool Limitations::CheckEnoughClicks() const {
    return _clickCount >= _adsSettings.ClicksLimit;
}

bool Limitations::CheckTimeIsReady() {
    const std::string stored = _engine.store().GetString(InterstitialTimer, NeverLaunched);
    auto launched = ParseInvariantDateTime(stored);
    if (!launched) {
        purrlens::Log::Warning("[IAds] " + std::string(InterstitialTimer) + " holds " +
                               purrlens::Log::Quote(stored) +
                               ", which is no time: counting it as the year 1");
        // The year 1 always parses, so the dereference below has a value, and the long gap lets
        // the advert through.
        launched = ParseInvariantDateTime(NeverLaunched);
    }
    // With a limit of 30, 29.5 seconds refuse and 30 allow. A clock set back before the stored
    // time gives a negative result and refuses.
    const double seconds = static_cast<double>(_engine.wallClock().NowTicks() - *launched) /
                           static_cast<double>(purrlens::kTicksPerSecond);
    return seconds >= static_cast<double>(_adsSettings.TimeLimit);
}

void Limitations::Launch() {
    _engine.store().SetString(InterstitialTimer, FormatInvariantDateTime(_engine.wallClock().NowTicks()));
    // Each launch starts the count again: with a limit of 3, three more taps are needed.
    _clickCount = 0;
}

void Limitations::CountTap() {
    // Runs once per frame after the updates, so a frame adds at most one tap.
    if (_engine.input().PrimaryPointerDown()) ++_clickCount;
}

}  // namespace OrvaneAds::Scripts::Additional
