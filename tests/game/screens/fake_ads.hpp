/*
 * Stands in for the advert service so that tests decide how each advert ends and can read back
 * what the game asked for. The game reaches the blocks through the service's interface, while a
 * test uses the concrete fakes to set outcomes and inspect records. Callbacks run inside the show
 * call unless the test chooses to hold them, in which case the test fires them later. Requests to
 * load, enable or listen are accepted and ignored.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/contracts/i_ads_service.hpp"
#include "game/contracts/i_interstitial.hpp"

namespace purrlens::test {

namespace ads = OrvaneAds::Scripts::Interfaces;

// A rewarded block that records every request. Loaded: the reward is kept for the test to pay
// (PayReward) or paid at once (payAtOnce); not loaded: onNotLoaded runs at once.
class FakeRewarded final : public ads::IRewarded {
public:
    void RequestRewardedVideo() override {}
    bool RewardIsLoaded() override { return loaded; }
    void ShowReward(const std::string& rewardInfo, const ads::Action& reward,
                    const ads::Action& onNotLoaded) override {
        // Recorded before the loaded check, so a request that ends in onNotLoaded is counted too.
        labels.push_back(rewardInfo);
        if (!loaded) {
            onNotLoaded();
            return;
        }
        // When held, the reward sits in a single slot: a second request before PayReward replaces
        // the first.
        if (payAtOnce)
            reward();
        else
            pending = reward;
    }
    // Pays the held reward, so a request must have been held first. The slot is emptied before the
    // call: if the reward asks for another advert, the newly held one is kept and not wiped
    // afterwards.
    void PayReward() {
        auto r = pending;
        pending = {};
        r();
    }
    void AddListenerOnPaidEvent(const ads::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const ads::PaidEventAction&) override {}

    // With both defaults a request pays before ShowReward returns. Clear payAtOnce to look at the
    // game while the advert is still running, or loaded to take the refusal path.
    bool loaded = true;
    bool payAtOnce = true;
    std::vector<std::string> labels;
    ads::Action pending;
};

// An interstitial that ends, fails, or holds its callbacks for the test.
class FakeInterstitial final : public ads::IInterstitial {
public:
    enum class Outcome { End, Fail, Hold };

    // Follows the chosen outcome, so a held advert counts as loaded and one set to fail does not.
    bool InterstitialIsLoaded() override { return outcome != Outcome::Fail; }
    void RequestInterstitial(bool) override {}
    void ShowInterstitial(const std::string& targetScreen, const ads::Action& onEnd,
                          const ads::Action& onFail, bool isSplash) override {
        // Both lists grow together, so the same index in each describes one request.
        targets.push_back(targetScreen);
        splash.push_back(isSplash);
        if (outcome == Outcome::End) onEnd();
        if (outcome == Outcome::Fail) onFail();
        // Neither callback has run at this point; the test calls heldEnd or heldFail to finish the
        // advert.
        if (outcome == Outcome::Hold) {
            heldEnd = onEnd;
            heldFail = onFail;
        }
    }
    void SetEnabled(bool) override {}
    // Returns a reference to the stored condition, so a later SetIsInterstitialCanLaunch changes
    // what the caller sees through it.
    const ads::InterstitialLaunchCondition& IsInterstitialCanLaunch() const override { return _condition; }
    void SetIsInterstitialCanLaunch(ads::InterstitialLaunchCondition c) override {
        _condition = std::move(c);
    }
    const ads::Action& InterstitialLaunched() const override { return _launched; }
    void SetInterstitialLaunched(ads::Action a) override { _launched = std::move(a); }
    void AddListenerOnPaidEvent(const ads::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const ads::PaidEventAction&) override {}

    Outcome outcome = Outcome::End;
    std::vector<std::string> targets;
    std::vector<bool> splash;
    ads::Action heldEnd, heldFail;

private:
    ads::InterstitialLaunchCondition _condition;
    ads::Action _launched;
};

class FakeBanner final : public ads::IBanner {
public:
    void RequestBanner() override {}
    // Counts requests to show. HideBanner leaves the count alone, so it does not tell whether a
    // banner is visible now.
    void ShowBanner() override { ++shown; }
    void HideBanner() override {}
    float GetBannerHeight() override { return 0; }
    bool IsLoaded() override { return true; }
    void AddBannerShowListener(const ads::BannerShowAction&) override {}
    void RemoveBannerShowListener(const ads::BannerShowAction&) override {}
    void SetEnabled(bool) override {}
    void AddOnBannerLoad(const ads::Action&) override {}
    void RemoveOnBannerLoad(const ads::Action&) override {}
    void AddListenerOnPaidEvent(const ads::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const ads::PaidEventAction&) override {}

    int shown = 0;
};

// The ads service with the three fake blocks; a test may take a block away to see the glue cope.
class FakeAdsService final : public ads::IAdsService {
public:
    // The plain pointers are taken before the moves, because a moved-from unique_ptr is null.
    FakeAdsService() {
        auto b = std::make_unique<FakeBanner>();
        banner = b.get();
        _banner = std::move(b);
        auto r = std::make_unique<FakeRewarded>();
        rewarded = r.get();
        _rewarded = std::move(r);
        // Points at a member of this same object, so the service has to stay where it was
        // constructed.
        _current = &interstitial;
    }

    void Initialize(OrvaneRemote::Scripts::Data::PlacementType, const ads::Action&, bool) override {}
    OrvaneAds::Scripts::Data::Placements GetPlacements() override { return {}; }
    bool IsNonPersonalized() override { return false; }
    void SetNonPersonalized(bool) override {}
    void DisableAds() override {}
    ads::IBanner* Banner() const override { return _banner.get(); }
    // Takes ownership and destroys the block held before. Passing null takes the banner away, and
    // Banner then returns null.
    void SetBanner(std::unique_ptr<ads::IBanner> b) override { _banner = std::move(b); }
    ads::IRewarded* Rewarded() const override { return _rewarded.get(); }
    void SetRewarded(std::unique_ptr<ads::IRewarded> r) override { _rewarded = std::move(r); }
    ads::IInterstitialBase* CurrentInterstitial() const override { return _current; }
    // Stores the pointer without owning it: the caller keeps the block alive for as long as it is
    // current.
    void SetCurrentInterstitial(ads::IInterstitialBase* i) override { _current = i; }
    bool AdsEnabled() override { return true; }
    void SetAdsEnabled(bool) override {}
    void EnableAds(bool) override {}
    void AddListenerOnPaidEvent(const ads::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const ads::PaidEventAction&) override {}

    FakeInterstitial interstitial;
    // Views of the blocks built in the constructor, owned by the private pointers below. They hold
    // good while those blocks are installed and do not follow SetBanner or SetRewarded.
    FakeBanner* banner = nullptr;
    FakeRewarded* rewarded = nullptr;

private:
    std::unique_ptr<ads::IBanner> _banner;
    std::unique_ptr<ads::IRewarded> _rewarded;
    ads::IInterstitialBase* _current = nullptr;
};

}  // namespace purrlens::test
