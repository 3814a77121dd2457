/*
 * Picks the game's language, then runs a coroutine that waits out the splash, offers the adverts
 * and ends in ToStart, with or without an interstitial.
 */
#include "game/state/splash.hpp"

#include "engine/container.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/settings_store.hpp"
#include "localisation/localizator.hpp"

namespace purrlens {

void Splash::Construct(Container& container) {
    _ads = &container.Resolve<OrvaneAds::Scripts::Interfaces::IAdsService>();
    _currentScreen = &container.Resolve<OrvaneAnalytics::ICurrentScreen>();
}

void Splash::Start() {
    // Set before the routine starts; a device language other than "Russian" gives English.
    Localizator::ActiveLanguage = platform().DeviceLanguage() == "Russian" ? Language::RUS : Language::ENG;
    StartRoutine(SplashScreen());
}

Routine Splash::SplashScreen() {
    // Half-second ticks: at least 11 of them, then until the ads service has called Complete.
    while (_timer >= 0 || !_isComplete) {
        --_timer;
        co_await WaitSeconds{0.5};
    }
    // The default of 0 means that no stored answer shows no banner.
    if (store().GetInt("PrivacyPolicyApplyWindow.Appear", 0) == 1)
        if (auto* banner = _ads->Banner()) banner->ShowBanner();
    if (auto* interstitial = _ads->CurrentInterstitial()) {
        // One action fills both callback slots, so either of them leads to ToStart; it captures
        // `this`, so the splash must still exist when it runs.
        const OrvaneAds::Scripts::Interfaces::Action toStart([this] { ToStart(); });
        interstitial->ShowInterstitial("start", toStart, toStart, false);
    } else {
        Log::Warning("splash: the ads service has no interstitial block; going on without the start advert");
        ToStart();
    }
}

void Splash::ToStart() {
    _currentScreen->SetCurrentScreen("start");
    engine().LoadScene("main");
}

}  // namespace purrlens
