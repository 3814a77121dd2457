/*
 * Stands in for the adverts and remote configuration services in the privacy tests. The service
 * owns a journal that it shares by reference with its banner and interstitial, so calls to
 * different objects end up in one ordered list. Advert requests also record the stored choice at
 * that moment, which lets a test prove that the choice was saved before the request went out. Most
 * other calls do nothing or return fixed answers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/multicast.hpp"
#include "engine/settings_store.hpp"
#include "game/contracts/i_ads_service.hpp"
#include "game/contracts/i_interstitial.hpp"
#include "game/contracts/i_remote.hpp"

namespace purrlens::test {

namespace ads = OrvaneAds::Scripts::Interfaces;

// What the privacy windows did to the adverts, in order, with the stored non-personalised
// choice as each request saw it ("request banner npa=1").
struct AdsJournal {
    // Keeps a reference, so the store must outlive the journal.
    explicit AdsJournal(const SettingsStore& s) : store(s) {}
    void Note(const std::string& what) { entries.push_back(what); }
    void NoteRequest(const std::string& what) {
        // Read at the time of the call, not when the test looks; with no stored choice the entry
        // ends in npa=0.
        entries.push_back(what + " npa=" + store.GetString("PersonolizedAdsCheck.NonPersonKey", "0"));
    }
    const SettingsStore& store;
    std::vector<std::string> entries;
};

// Always reports itself loaded, with a height of 0. Listeners are dropped, so code that waits for
// a banner event gets none.
class FakeBanner final : public ads::IBanner {
public:
    explicit FakeBanner(AdsJournal& journal) : _journal(journal) {}
    void RequestBanner() override { _journal.NoteRequest("request banner"); }
    void ShowBanner() override { _journal.Note("show banner"); }
    void HideBanner() override { _journal.Note("hide banner"); }
    float GetBannerHeight() override { return 0; }
    bool IsLoaded() override { return true; }
    void AddBannerShowListener(const ads::BannerShowAction&) override {}
    void RemoveBannerShowListener(const ads::BannerShowAction&) override {}
    void SetEnabled(bool) override {}
    void AddOnBannerLoad(const ads::Action&) override {}
    void RemoveOnBannerLoad(const ads::Action&) override {}
    void AddListenerOnPaidEvent(const ads::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const ads::PaidEventAction&) override {}

private:
    // Not owned; the journal has to outlive the banner.
    AdsJournal& _journal;
};

// Records requests but not shows: ShowInterstitial neither notes the call nor runs its callbacks.
class FakeInterstitial final : public ads::IInterstitial {
public:
    explicit FakeInterstitial(AdsJournal& journal) : _journal(journal) {}
    bool InterstitialIsLoaded() override { return true; }
    void RequestInterstitial(bool isSplash) override {
        _journal.NoteRequest(std::string("request interstitial splash=") + (isSplash ? "true" : "false"));
    }
    void ShowInterstitial(const std::string&, const ads::Action&, const ads::Action&, bool) override {}
    void SetEnabled(bool) override {}
    // Returns a reference to the member, so a caller that keeps it sees later changes and must not
    // use it after this object is gone.
    const ads::InterstitialLaunchCondition& IsInterstitialCanLaunch() const override { return _condition; }
    void SetIsInterstitialCanLaunch(ads::InterstitialLaunchCondition c) override {
        _condition = std::move(c);
    }
    const ads::Action& InterstitialLaunched() const override { return _launched; }
    void SetInterstitialLaunched(ads::Action a) override { _launched = std::move(a); }
    void AddListenerOnPaidEvent(const ads::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const ads::PaidEventAction&) override {}

private:
    AdsJournal& _journal;
    ads::InterstitialLaunchCondition _condition;
    ads::Action _launched;
};

// The ads service as the windows see it. `adsEnabled` is the stored switch; the blocks can be
// taken away to stand for a service that is not initialised yet.
class FakeAdsService final : public ads::IAdsService {
public:
    explicit FakeAdsService(const SettingsStore& store)
        : journal(store), _banner(std::make_unique<FakeBanner>(journal)), _interstitial(journal) {}

    // The callback is not run, so code that waits for initialisation to finish does not go on.
    void Initialize(OrvaneRemote::Scripts::Data::PlacementType, const ads::Action&, bool) override {}
    OrvaneAds::Scripts::Data::Placements GetPlacements() override { return {}; }
    bool IsNonPersonalized() override { return nonPersonalized; }
    // Changes the flag and the journal but not the stored key, so tests can check separately that
    // the key was written.
    void SetNonPersonalized(bool value) override {
        nonPersonalized = value;
        journal.Note(std::string("set non-personalised ") + (value ? "true" : "false"));
    }
    void DisableAds() override { adsEnabled = false; }
    ads::IBanner* Banner() const override { return _banner.get(); }
    // Takes ownership and destroys the previous banner; pointers obtained earlier from Banner()
    // become invalid.
    void SetBanner(std::unique_ptr<ads::IBanner> b) override { _banner = std::move(b); }
    ads::IRewarded* Rewarded() const override { return nullptr; }
    void SetRewarded(std::unique_ptr<ads::IRewarded>) override {}
    ads::IInterstitialBase* CurrentInterstitial() const override { return _current; }
    // Borrowed, not owned: the caller keeps the object alive while it is set.
    void SetCurrentInterstitial(ads::IInterstitialBase* i) override { _current = i; }
    bool AdsEnabled() override { return adsEnabled; }
    void SetAdsEnabled(bool value) override { adsEnabled = value; }
    void EnableAds(bool) override { adsEnabled = true; }
    void AddListenerOnPaidEvent(const ads::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const ads::PaidEventAction&) override {}

    // Afterwards Banner() and CurrentInterstitial() both return null. The banner is destroyed,
    // while the interstitial lives on as a member that is no longer handed out.
    void RemoveBlocks() {
        _banner.reset();
        _current = nullptr;
    }

    AdsJournal journal;
    bool adsEnabled = true;
    bool nonPersonalized = false;

private:
    std::unique_ptr<ads::IBanner> _banner;
    FakeInterstitial _interstitial;
    // Points at the member above, so an interstitial is available from the start.
    ads::IInterstitialBase* _current = &_interstitial;
};

class FakeRemote final : public OrvaneRemote::IRemote {
public:
    OrvaneRemote::RemoteTask Initialize() override { return OrvaneRemote::RemoteTask::Completed(); }
    OrvaneRemote::Scripts::Data::PlacementType GetPlacementType() override { return {}; }
    std::string GetPrivacyText() override {
        // Counts each read, so a test can tell whether the text was fetched again or reused.
        ++privacyReads;
        return privacyText;
    }
    // Callbacks are kept and can be removed, but no method here invokes them.
    void AddOnFetch(const Delegate<>& callback) override { _onFetch.Add(callback); }
    void RemoveOnFetch(const Delegate<>& callback) override { _onFetch.Remove(callback); }
    bool ShouldEnableFeatureTest() override { return false; }
    bool ShouldEnableFeatureTest2() override { return false; }

    std::string privacyText = "base";
    int privacyReads = 0;

private:
    Multicast<> _onFetch;
};

}  // namespace purrlens::test
