#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/hook_list.hpp"
#include "services/ads/sdk/ad_overlay.hpp"
#include "services/ads/sdk/ad_provider.hpp"

namespace purrlens {

class Engine;
class Input;

// The game's own adverts: full-screen cards with a countdown and a close control (a rewarded one
// pays when its countdown ends) and a banner strip. Loads take a little game time and fill at a
// configurable rate. It runs on the frame loop through an engine frame hook; the renderer reads
// Overlay() and BannerStrip() and calls Close() for the close control; an engine input hook hands
// it every frame's input first (TakeInput).
class HouseAdProvider final : public AdProvider {
public:
    struct Options {
        double fillRate[3] = {1.0, 1.0, 1.0};  // per AdFormat, 0..1
        double loadLatencySeconds = 0.5;
        double countdownSeconds = 5.0;
        // Headless runs: a shown advert closes by itself after this much game time.
        std::optional<double> autoCloseSeconds;
        // Revenue reported per impression; 0 reports none.
        std::int64_t revenueMicros = 0;
        std::uint32_t seed = 1;

        // The headless back end: every shown advert closes by itself after 2 s of game time.
        static Options Headless() {
            Options options;
            options.autoCloseSeconds = 2.0;
            return options;
        }
    };

    HouseAdProvider(Engine& engine, Options options);
    ~HouseAdProvider() override;
    HouseAdProvider(const HouseAdProvider&) = delete;
    HouseAdProvider& operator=(const HouseAdProvider&) = delete;

    // "fill" / "nofill": every later load of this format fills, or fails; "nofill" also takes back
    // the adverts of that format loaded and not yet shown, as an expired advert is.
    void SetFill(AdFormat format, bool fill);
    void SetFillRate(AdFormat format, double rate);

    void Load(const AdLoadRequest& request, std::function<void(const AdLoadResult&)> done) override;
    void Show(const AdLoadRequest& request, AdShowEvents events) override;
    void ShowBanner(const AdLoadRequest& request,
                    std::function<void(const OrvaneAds::Scripts::Interfaces::AdValue&)> paid) override;
    void HideBanner(const std::string& adUnitId) override;

    std::optional<AdOverlay> Overlay() const;
    // The banner strip on show, if any.
    std::optional<AdLoadRequest> BannerStrip() const { return _banner; }
    // The close control; false while the countdown runs or nothing is shown.
    bool Close();
    // As on a phone, a full-screen advert owns the input while it is up: the game below gets no
    // tap and no back key, and the back key closes the advert once its close control shows.
    void TakeInput(Input& input);
    // Every request seen, oldest first (the last 256).
    const std::deque<AdLoadRequest>& Requests() const { return _requests; }

    // Advances loads and the advert on show; the frame hook calls it.
    void Update(double now);

private:
    struct PendingLoad {
        double due;
        AdFormat format;
        std::string adUnitId;
        AdLoadResult result;
        std::function<void(const AdLoadResult&)> done;
    };
    struct OnShow {
        AdLoadRequest request;
        AdShowEvents events;
        double startedAt;
        bool rewardEarned = false;
    };
    void Finish();
    void Remember(const AdLoadRequest& request);

    Engine& _engine;
    Options _options;
    std::mt19937 _random;
    double _now = 0;
    std::deque<PendingLoad> _loads;
    // Full-screen adverts loaded and not yet shown, by unit, with their load's answer.
    std::map<std::string, PendingLoad> _loaded;
    std::optional<OnShow> _onShow;
    std::optional<AdLoadRequest> _banner;
    std::vector<std::string> _filledBanners;
    std::deque<AdLoadRequest> _requests;
    HookHandle _update, _takeInput;
};

}  // namespace purrlens
