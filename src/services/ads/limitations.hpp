#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "services/ads/orvane_ads_settings.hpp"
#include "services/interfaces/i_interstitial_base.hpp"

namespace purrlens {
class Engine;
}

namespace OrvaneAds::Scripts::Additional {

class InterstitialLimitationsHandler;

// Holds interstitials back until the player has tapped enough times since the last one and,
// optionally, enough seconds have passed. Installs itself as each block's launch condition and
// launch notice.
class Limitations final {
public:
    static constexpr std::string_view InterstitialTimer = "Interstitial_Timer";

    Limitations(purrlens::Engine& engine, const Data::OrvaneAdsSettings& adsSettings,
                const std::vector<Interfaces::IInterstitialBase*>& interstitialBase);
    ~Limitations();
    Limitations(const Limitations&) = delete;
    Limitations& operator=(const Limitations&) = delete;

    bool IsAvailable();
    void Launch();
    // The tap-count step: one count per frame in which the primary pointer went down.
    void CountTap();
    bool CheckEnoughClicks() const;
    bool CheckTimeIsReady();

    std::int32_t ClickCount() const { return _clickCount; }

private:
    std::int32_t _clickCount = 0;
    Data::OrvaneAdsSettings _adsSettings;
    purrlens::Engine& _engine;
    InterstitialLimitationsHandler* _handler = nullptr;
};

}  // namespace OrvaneAds::Scripts::Additional
