/*
 * Stands in for the adverts service in tests: chosen calls are written to a journal, and callbacks
 * run at once or are kept for the test, as public fields decide. FakeAdsService owns the journal
 * and hands it by reference to its banner, rewarded and interstitial blocks, so their lines land
 * in one list in call order. A test sets the fields before the code under test makes its calls,
 * then reads the journal, the counters and the kept callbacks. Listener registrations are accepted
 * and dropped, so no paid event is ever raised from here.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "services/interfaces/i_ads_service.hpp"
#include "services/interfaces/i_interstitial.hpp"

namespace purrlens::test {

namespace ads = OrvaneAds::Scripts::Interfaces;

// What the adverts were asked, one line a call, in order: "ads.Initialize test_win",
// "banner.Request", "banner.Show", "banner.Hide", "interstitial.Request splash=false",
// "interstitial.Show start", "rewarded.Show coins", "ads.SetNonPersonalized true". A test shares
// `lines` with its other fakes to see the order across services, and may add to each request line
// what the request would carry (`requestSuffix`).
struct AdsJournal {
    void Note(std::string line) { lines->push_back(std::move(line)); }
    void NoteRequest(std::string line) {
        // The suffix is computed at the moment of the request and joined without a separator, so
        // it must bring its own space: with " a=1" the banner's line becomes "banner.Request a=1".
        if (requestSuffix) line += requestSuffix();
        Note(std::move(line));
    }
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
    std::function<std::string()> requestSuffix;
};

// Loaded: the reward is paid at once (payAtOnce) or kept for the test to pay (PayReward); not
// loaded: onNotLoaded runs at once.
class FakeRewarded final : public ads::IRewarded {
public:
    explicit FakeRewarded(AdsJournal& journal) : _journal(journal) {}
    // Leaves no line in the journal and does not change `loaded`, which the test sets directly.
    void RequestRewardedVideo() override {}
    bool RewardIsLoaded() override { return loaded; }
    void ShowReward(const std::string& rewardInfo, const ads::Action& reward,
                    const ads::Action& onNotLoaded) override {
        // The journal line and the label are recorded before the loaded check, so a refused show
        // counts as asked too: with `loaded` false, "coins" is still in `labels` although only
        // onNotLoaded runs.
        _journal.Note("rewarded.Show " + rewardInfo);
        labels.push_back(rewardInfo);
        if (!loaded) {
            onNotLoaded();
            return;
        }
        if (payAtOnce)
            reward();
        else
            pending = reward;
    }
    void PayReward() {
        // Emptying `pending` before the call lets the reward callback show another rewarded
        // advert, whose kept reward would otherwise be wiped. It is for use after a loaded
        // ShowReward with `payAtOnce` false.
        auto r = std::exchange(pending, {});
        r();
    }
    void AddListenerOnPaidEvent(const ads::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const ads::PaidEventAction&) override {}

    bool loaded = true;
    bool payAtOnce = true;
    std::vector<std::string> labels;
    ads::Action pending;

private:
    AdsJournal& _journal;
};

// Ends, fails, or holds its callbacks until the test ends or fails it.
class FakeInterstitial final : public ads::IInterstitial {
public:
    enum class Outcome { End, Fail, Hold };

    explicit FakeInterstitial(AdsJournal& journal) : _journal(journal) {}
    // A held advert counts as loaded; only Fail reports none.
    bool InterstitialIsLoaded() override { return outcome != Outcome::Fail; }
    void RequestInterstitial(bool isSplash) override {
        _journal.NoteRequest(std::string("interstitial.Request splash=") + (isSplash ? "true" : "false"));
    }
    void ShowInterstitial(const std::string& targetScreen, const ads::Action& onEnd,
                          const ads::Action& onFail, bool isSplash) override {
        _journal.Note("interstitial.Show " + targetScreen);
        // `targets` and `splash` grow together, so the same index in both describes one show. The
        // journal line carries the target only, which leaves `splash` as the place to check the
        // flag.
        targets.push_back(targetScreen);
        splash.push_back(isSplash);
        if (outcome == Outcome::End) onEnd();
        if (outcome == Outcome::Fail) onFail();
        if (outcome == Outcome::Hold) {
            heldEnd = onEnd;
            heldFail = onFail;
        }
    }
    // Closes a held advert.
    void EndHeld() {
        // Both callbacks are cleared before `end` runs, so an advert shown and held from inside it
        // keeps its own pair. To fail a held advert, a test calls `heldFail` itself.
        auto end = std::exchange(heldEnd, {});
        heldFail = {};
        end();
    }
    void SetEnabled(bool) override {}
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
    AdsJournal& _journal;
    // Stored and handed back only: ShowInterstitial neither consults the condition nor runs
    // `_launched`.
    ads::InterstitialLaunchCondition _condition;
    ads::Action _launched;
};

class FakeBanner final : public ads::IBanner {
public:
    explicit FakeBanner(AdsJournal& journal) : _journal(journal) {}
    void RequestBanner() override { _journal.NoteRequest("banner.Request"); }
    void ShowBanner() override {
        _journal.Note("banner.Show");
        // Counts shows alone; HideBanner does not lower it, so it does not tell whether the banner
        // is visible now.
        ++shown;
    }
    void HideBanner() override { _journal.Note("banner.Hide"); }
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

private:
    AdsJournal& _journal;
};

// The ads service with the three fake blocks. Initialize is ready at once (or when the test calls
// Ready), or raises as the package does on a bad asset; a test may take blocks away to stand for a
// service that is not set up yet.
class FakeAdsService final : public ads::IAdsService {
public:
    explicit FakeAdsService(std::shared_ptr<std::vector<std::string>> lines = nullptr) {
        // The interstitial is already built by now, but it refers to the journal and not to the
        // list, so swapping the list here reaches it as well. Without an argument the journal
        // keeps the list it made itself.
        if (lines) journal.lines = std::move(lines);
        auto b = std::make_unique<FakeBanner>(journal);
        banner = b.get();
        _banner = std::move(b);
        auto r = std::make_unique<FakeRewarded>(journal);
        rewarded = r.get();
        _rewarded = std::move(r);
    }

    void Initialize(OrvaneRemote::Scripts::Data::PlacementType type, const ads::Action& onInitialize,
                    bool) override {
        journal.Note("ads.Initialize " + OrvaneRemote::Scripts::Data::PlacementTypeName(type));
        // The call is journaled before the throw, and the throw comes before onInitialize is
        // stored, so a failed start leaves its line but no new callback for Ready.
        if (failWith) throw std::out_of_range(*failWith);
        pendingReady = onInitialize;
        if (readyAtOnce) Ready();
    }
    void Ready() {
        // Runs a copy, so a callback that calls Initialize again may replace `pendingReady` while
        // it is running. The stored one is not cleared, and a second Ready runs it again.
        auto ready = pendingReady;
        ready();
    }
    OrvaneAds::Scripts::Data::Placements GetPlacements() override { return {}; }
    bool IsNonPersonalized() override { return nonPersonalized; }
    void SetNonPersonalized(bool value) override {
        nonPersonalized = value;
        // Noted on each call, even when the value stays the same.
        journal.Note(std::string("ads.SetNonPersonalized ") + (value ? "true" : "false"));
    }
    void DisableAds() override { adsEnabled = false; }
    ads::IBanner* Banner() const override { return _banner.get(); }
    void SetBanner(std::unique_ptr<ads::IBanner> b) override { _banner = std::move(b); }
    ads::IRewarded* Rewarded() const override { return _rewarded.get(); }
    void SetRewarded(std::unique_ptr<ads::IRewarded> r) override { _rewarded = std::move(r); }
    ads::IInterstitialBase* CurrentInterstitial() const override { return _current; }
    void SetCurrentInterstitial(ads::IInterstitialBase* i) override { _current = i; }
    bool AdsEnabled() override { return adsEnabled; }
    void SetAdsEnabled(bool value) override { adsEnabled = value; }
    void EnableAds(bool) override { adsEnabled = true; }
    void AddListenerOnPaidEvent(const ads::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const ads::PaidEventAction&) override {}

    // After this the three getters return null. The banner and rewarded blocks are destroyed, so
    // the raw pointers to them are cleared too; the interstitial is a plain member and survives,
    // only no longer offered as current.
    void RemoveBlocks() {
        _banner.reset();
        _rewarded.reset();
        _current = nullptr;
        banner = nullptr;
        rewarded = nullptr;
    }

    // Must stay declared before the blocks that hold a reference to it: members are built in this
    // order and destroyed in reverse, so the journal outlives them.
    AdsJournal journal;
    FakeInterstitial interstitial{journal};
    // Non-owning views with the concrete type, for reading fields the interface lacks; `_banner`
    // and `_rewarded` own the objects.
    FakeBanner* banner = nullptr;
    FakeRewarded* rewarded = nullptr;
    bool adsEnabled = true;
    bool nonPersonalized = false;
    bool readyAtOnce = true;
    std::optional<std::string> failWith;
    ads::Action pendingReady;

private:
    std::unique_ptr<ads::IBanner> _banner;
    std::unique_ptr<ads::IRewarded> _rewarded;
    ads::IInterstitialBase* _current = &interstitial;
};

}  // namespace purrlens::test
