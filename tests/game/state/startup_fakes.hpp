/*
 * Fakes that stand in for the remote, analytics and screen services while a test drives start-up.
 * The remote and analytics fakes write to a journal held by shared pointer, so a test that gives
 * both the same one reads their calls in the order they came. Each of these two raises its event
 * from inside Initialize, or later when the test clears the flag and calls the raising method
 * itself. The screen fake only remembers a name and journals nothing.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/multicast.hpp"
#include "services/interfaces/i_analytics.hpp"
#include "services/interfaces/i_current_screen.hpp"
#include "services/interfaces/i_remote.hpp"

// Recording stand-ins of the services, for the start-up tests (the adverts' is the shared one).
namespace purrlens::startup_test {

using Journal = std::shared_ptr<std::vector<std::string>>;

class FakeRemote final : public OrvaneRemote::IRemote {
public:
    explicit FakeRemote(Journal j) : journal(std::move(j)) {}
    // The entry is written before the event is raised, so whatever the callbacks journal lands
    // after it. The task returned is already complete even when no fetch was raised, so a finished
    // task does not mean fetched values.
    OrvaneRemote::RemoteTask Initialize() override {
        journal->push_back("remote.Initialize");
        if (fetchAtOnce) RaiseFetch();
        return OrvaneRemote::RemoteTask::Completed();
    }
    void RaiseFetch() { onFetch.Raise(); }
    OrvaneRemote::Scripts::Data::PlacementType GetPlacementType() override { return placement; }
    std::string GetPrivacyText() override { return {}; }
    void AddOnFetch(const Delegate<>& cb) override { onFetch.Add(cb); }
    void RemoveOnFetch(const Delegate<>& cb) override { onFetch.Remove(cb); }
    bool ShouldEnableFeatureTest() override { return false; }
    bool ShouldEnableFeatureTest2() override { return false; }

    Journal journal;
    // Clear it before Initialize runs to test a late fetch, then call RaiseFetch by hand.
    bool fetchAtOnce = true;
    OrvaneRemote::Scripts::Data::PlacementType placement =
        OrvaneRemote::Scripts::Data::PlacementType::default_;
    Multicast<> onFetch;
};

class FakeAnalytics final : public OrvaneAnalytics::IAnalytics {
public:
    explicit FakeAnalytics(Journal j) : journal(std::move(j)) {}
    void Initialize() override {
        journal->push_back("analytics.Initialize");
        if (readyAtOnce) RaiseInitialize();
    }
    void RaiseInitialize() { onInitialize.Raise(); }
    // Parameters follow in the map's own order: an event "buy" with a parameter n whose text is 5
    // becomes "send buy n=5". The flag is not recorded.
    void Send(const std::string& s, OrvaneAnalytics::ParameterMap& p, bool) override {
        std::string line = "send " + s;
        for (const auto& [name, value] : p) line += " " + name + "=" + value.ToText();
        journal->push_back(line);
    }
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

class FakeScreen final : public OrvaneAnalytics::ICurrentScreen {
public:
    // Subscribers are dropped, so setting a screen here notifies nobody.
    void AddOnCurrentScreenSet(const Delegate<>&) override {}
    void RemoveOnCurrentScreenSet(const Delegate<>&) override {}
    std::optional<std::string> GetCurrentScreen() override { return current; }
    void SetCurrentScreen(const std::string& name) override { current = name; }
    // Empty until the first SetCurrentScreen.
    std::optional<std::string> current;
};

}  // namespace purrlens::startup_test
