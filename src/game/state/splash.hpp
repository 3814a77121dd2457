#pragma once

#include "engine/behaviour.hpp"
#include "services/interfaces/i_ads_service.hpp"
#include "services/interfaces/i_current_screen.hpp"

namespace purrlens {

// The splash screen: waits at least 5.5 s and until the ads service is ready, then shows the
// banner (for players who accepted the privacy terms) and the start interstitial, and opens "main".
class Splash final : public Behaviour {
public:
    void Construct(Container& container) override;
    void Start() override;

    void Complete() { _isComplete = true; }
    void ToStart();

    int Timer() const { return _timer; }

private:
    Routine SplashScreen();

    int _timer = 10;
    bool _isComplete = false;
    OrvaneAds::Scripts::Interfaces::IAdsService* _ads = nullptr;
    OrvaneAnalytics::ICurrentScreen* _currentScreen = nullptr;
};

}  // namespace purrlens
