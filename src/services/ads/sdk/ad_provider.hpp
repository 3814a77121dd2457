#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/interfaces/ad_value.hpp"

namespace purrlens {

enum class AdFormat { Banner, Interstitial, Rewarded };

// One advert request as it reaches the provider.
struct AdLoadRequest {
    std::string network;  // "google" or "yandex"
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    // The player's non-personalised choice as this request carries it.
    bool nonPersonalized = false;
    // The request's extras as the network sends them ("npa" on Google Mobile Ads).
    std::vector<std::pair<std::string, std::string>> extras;
};

struct AdLoadResult {
    bool filled = true;
    int code = 0;  // when not filled
    std::string message;
};

// What happens to an advert on show. The provider calls these on the frame loop.
struct AdShowEvents {
    std::function<void()> shown;
    std::function<void(const OrvaneAds::Scripts::Interfaces::AdValue&)> paid;
    std::function<void()> earned;  // rewarded adverts
    std::function<void()> closed;
};

// Where the network stand-ins get their adverts from: house adverts in the game, a scripted
// provider in tests. Everything here is called on the frame loop, and calls back on it; the
// stand-ins move the outcomes onto their own SDK threads.
class AdProvider {
public:
    virtual ~AdProvider() = default;

    // Decides one load; `done` runs now or on a later frame. A provider may take back a filled
    // full-screen advert before its show by calling `done` again with a result that does not fill.
    virtual void Load(const AdLoadRequest& request, std::function<void(const AdLoadResult&)> done) = 0;
    // Shows a loaded full-screen advert.
    virtual void Show(const AdLoadRequest& request, AdShowEvents events) = 0;
    // The banner strip at the bottom of the screen; `paid` reports impression revenue.
    virtual void ShowBanner(const AdLoadRequest& request,
                            std::function<void(const OrvaneAds::Scripts::Interfaces::AdValue&)> paid) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

protected:
    AdProvider() = default;
    AdProvider(const AdProvider&) = default;
    AdProvider& operator=(const AdProvider&) = default;
};

}  // namespace purrlens
