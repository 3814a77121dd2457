#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/sdk/ad_provider.hpp"

namespace purrlens::test {

// An advert provider that the test drives: loads wait until the test answers them (or are
// answered at once when `autoAnswer` is set); shows are kept so the test can fire their events.
class ScriptedAdProvider final : public AdProvider {
public:
    struct Pending {
        AdLoadRequest request;
        std::function<void(const AdLoadResult&)> done;
    };
    struct Shown {
        AdLoadRequest request;
        AdShowEvents events;
    };

    void Load(const AdLoadRequest& request, std::function<void(const AdLoadResult&)> done) override {
        loads.push_back(request);
        if (autoAnswer) {
            done(*autoAnswer);
            return;
        }
        pending.push_back({request, std::move(done)});
    }
    void Show(const AdLoadRequest& request, AdShowEvents events) override {
        shows.push_back({request, std::move(events)});
    }
    void ShowBanner(const AdLoadRequest& request,
                    std::function<void(const OrvaneAds::Scripts::Interfaces::AdValue&)> paid) override {
        bannerShows.push_back(request);
        bannerPaid = std::move(paid);
    }
    void HideBanner(const std::string& adUnitId) override { bannerHides.push_back(adUnitId); }

    // Answers the oldest pending load.
    void Fill() { Answer(AdLoadResult{}); }
    void Fail(int code, std::string message) { Answer(AdLoadResult{false, code, std::move(message)}); }
    void Answer(const AdLoadResult& result) {
        auto next = std::move(pending.front());
        pending.pop_front();
        next.done(result);
    }
    // The latest show.
    AdShowEvents& Last() { return shows.back().events; }
    std::vector<AdFormat> Formats() const {
        std::vector<AdFormat> formats;
        for (const auto& l : loads) formats.push_back(l.format);
        return formats;
    }

    std::optional<AdLoadResult> autoAnswer;
    std::vector<AdLoadRequest> loads;
    std::deque<Pending> pending;
    std::vector<Shown> shows;
    std::vector<AdLoadRequest> bannerShows;
    std::vector<std::string> bannerHides;
    std::function<void(const OrvaneAds::Scripts::Interfaces::AdValue&)> bannerPaid;
};

}  // namespace purrlens::test
