#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/multicast.hpp"
#include "game/contracts/i_ads_service.hpp"
#include "game/contracts/i_analytics.hpp"
#include "game/contracts/i_current_screen.hpp"
#include "game/contracts/i_interstitial.hpp"
#include "game/contracts/i_remote.hpp"

// Recording stand-ins of the services, for the start-up tests.
namespace purrlens::startup_test {

using Journal = std::shared_ptr<std::vector<std::string>>;
namespace Ads = OrvaneAds::Scripts::Interfaces;

class FakeRemote final : public OrvaneRemote::IRemote {
public:
    explicit FakeRemote(Journal j) : journal(std::move(j)) {}
    // The journal entry comes before the fetch is raised, so whatever the listeners log stands
    // after it. They run while the caller is still inside Initialize, before it has the task.
    OrvaneRemote::RemoteTask Initialize() override {
        journal->push_back("remote.Initialize");
        if (fetchAtOnce) RaiseFetch();
        return OrvaneRemote::RemoteTask::Completed();
    }
    // For tests that set fetchAtOnce to false and choose the moment of the fetch themselves.
    void RaiseFetch() { onFetch.Raise(); }
    OrvaneRemote::Scripts::Data::PlacementType GetPlacementType() override { return placement; }
    std::string GetPrivacyText() override { return {}; }
    void AddOnFetch(const Delegate<>& cb) override { onFetch.Add(cb); }
    void RemoveOnFetch(const Delegate<>& cb) override { onFetch.Remove(cb); }
    bool ShouldEnableFeatureTest() override { return false; }
    bool ShouldEnableFeatureTest2() override { return false; }

    Journal journal;
    bool fetchAtOnce = true;
    OrvaneRemote::Scripts::Data::PlacementType placement = OrvaneRemote::Scripts::Data::PlacementType::default_;
    Multicast<> onFetch;
};

class FakeAnalytics final : public OrvaneAnalytics::IAnalytics {
public:
    explicit FakeAnalytics(Journal j) : journal(std::move(j)) {}
    void Initialize() override {
        // Logged before the listeners run, so events they send in answer appear after this entry.
        journal->push_back("analytics.Initialize");
        if (readyAtOnce) RaiseInitialize();
    }
    void RaiseInitialize() { onInitialize.Raise(); }
    // Event and parameters become one line, in the map's own order: event "open" with parameter
    // "n" of text "3" gives "send open n=3". The flag is not recorded.
    void Send(const std::string& s, OrvaneAnalytics::ParameterMap& p, bool) override {
        std::string line = "send " + s;
        for (const auto& [name, value] : p) line += " " + name + "=" + value.ToText();
        journal->push_back(line);
    }
    // Writes the same form as the other overload does for an empty map, so the journal does not
    // tell the two apart.
    void Send(const std::string& s, bool) override { journal->push_back("send " + s); }
    bool ShouldSendSessionStart() override { return false; }
    bool IsFirstLaunch() override { return false; }
    void SetIsFirstLaunch(bool) override {}
    void AddOnInitialize(const Delegate<>& cb) override { onInitialize.Add(cb); }
    void RemoveOnInitialize(const Delegate<>& cb) override { onInitialize.Remove(cb); }

    Journal journal;
    bool readyAtOnce = true;
    Multicast<> onInitialize;
};

class FakeInterstitial final : public Ads::IInterstitial {
public:
    explicit FakeInterstitial(Journal j) : journal(std::move(j)) {}
    bool InterstitialIsLoaded() override { return true; }
    void RequestInterstitial(bool) override {}
    // Only the end callback is kept, so this ad never reports a failure. A second call before
    // Close replaces the callback that was waiting. With closeAtOnce the ad ends before this
    // method returns.
    void ShowInterstitial(const std::string& target, const Ads::Action& onEnd, const Ads::Action& onFail, bool) override {
        journal->push_back("interstitial.Show " + target);
        pendingEnd = onEnd;
        (void)onFail;
        if (closeAtOnce) Close();
    }
    void Close() {
        // The callback is taken out and the member emptied before the call. If the callback shows
        // another ad, the new callback it leaves in pendingEnd survives; clearing afterwards would
        // wipe it.
        auto end = pendingEnd;
        pendingEnd = {};
        end();
    }
    void SetEnabled(bool) override {}
    const Ads::InterstitialLaunchCondition& IsInterstitialCanLaunch() const override { return condition; }
    void SetIsInterstitialCanLaunch(Ads::InterstitialLaunchCondition c) override { condition = std::move(c); }
    const Ads::Action& InterstitialLaunched() const override { return launched; }
    void SetInterstitialLaunched(Ads::Action a) override { launched = std::move(a); }
    void AddListenerOnPaidEvent(const Ads::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const Ads::PaidEventAction&) override {}

    Journal journal;
    bool closeAtOnce = true;
    Ads::Action pendingEnd, launched;
    Ads::InterstitialLaunchCondition condition;
};

class FakeBanner final : public Ads::IBanner {
public:
    explicit FakeBanner(Journal j) : journal(std::move(j)) {}
    void RequestBanner() override {}
    // Showing and hiding are the only banner calls that reach the journal; requests and listeners
    // leave no trace.
    void ShowBanner() override { journal->push_back("banner.Show"); }
    void HideBanner() override { journal->push_back("banner.Hide"); }
    float GetBannerHeight() override { return 0; }
    bool IsLoaded() override { return true; }
    void AddBannerShowListener(const Ads::BannerShowAction&) override {}
    void RemoveBannerShowListener(const Ads::BannerShowAction&) override {}
    void SetEnabled(bool) override {}
    void AddOnBannerLoad(const Ads::Action&) override {}
    void RemoveOnBannerLoad(const Ads::Action&) override {}
    void AddListenerOnPaidEvent(const Ads::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const Ads::PaidEventAction&) override {}
    Journal journal;
};

class FakeAds final : public Ads::IAdsService {
public:
    // Each member gets its own copy of the shared pointer, so all write to the same list. Moving
    // `j` into the first would leave the others with a null journal.
    explicit FakeAds(Journal j) : journal(j), interstitial(j), banner(j) {}
    void Initialize(OrvaneRemote::Scripts::Data::PlacementType type, const Ads::Action& onInitialize, bool) override {
        // Logged before a possible throw, so a failed attempt still shows in the journal. On
        // failure the callback is not stored and Ready is not reached.
        journal->push_back("ads.Initialize " + OrvaneRemote::Scripts::Data::PlacementTypeName(type));
        if (failWith) throw std::out_of_range(*failWith);
        pendingReady = onInitialize;
        if (readyAtOnce) Ready();
    }
    void Ready() {
        // Unlike the interstitial's Close, this keeps pendingReady, so a test can report readiness
        // more than once. The local copy stays valid if the callback starts Initialize again and
        // replaces the member.
        auto ready = pendingReady;
        ready();
    }
    OrvaneAds::Scripts::Data::Placements GetPlacements() override { return {}; }
    bool IsNonPersonalized() override { return false; }
    void SetNonPersonalized(bool) override {}
    void DisableAds() override {}
    // The interface hands out a mutable pointer from a const method, hence the cast. The banner is
    // a member, so the pointer is good only as long as this object lives.
    Ads::IBanner* Banner() const override { return const_cast<FakeBanner*>(&banner); }
    // The banner passed in is destroyed on return, and Banner goes on giving out the built-in one.
    void SetBanner(std::unique_ptr<Ads::IBanner>) override {}
    // There is no rewarded ad here, so code under test has to cope with null.
    Ads::IRewarded* Rewarded() const override { return nullptr; }
    void SetRewarded(std::unique_ptr<Ads::IRewarded>) override {}
    Ads::IInterstitialBase* CurrentInterstitial() const override { return const_cast<FakeInterstitial*>(&interstitial); }
    void SetCurrentInterstitial(Ads::IInterstitialBase*) override {}
    bool AdsEnabled() override { return true; }
    void SetAdsEnabled(bool) override {}
    void EnableAds(bool) override {}
    void AddListenerOnPaidEvent(const Ads::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const Ads::PaidEventAction&) override {}

    Journal journal;
    bool readyAtOnce = true;
    std::optional<std::string> failWith;  // raised by Initialize, as the package does on a bad asset
    Ads::Action pendingReady;
    FakeInterstitial interstitial;
    FakeBanner banner;
};

// Remembers the last screen name, empty until one is set. It has no journal and drops listeners,
// so a change of screen notifies nobody.
class FakeScreen final : public OrvaneAnalytics::ICurrentScreen {
public:
    void AddOnCurrentScreenSet(const Delegate<>&) override {}
    void RemoveOnCurrentScreenSet(const Delegate<>&) override {}
    std::optional<std::string> GetCurrentScreen() override { return current; }
    void SetCurrentScreen(const std::string& name) override { current = name; }
    std::optional<std::string> current;
};

}  // namespace purrlens::startup_test
