/*
 * These tests read mytracker.jsonl to see what MyTrackerAnalytics passes to its client. In normal
 * use Initialize starts the client, and events follow with their values as text. With the editor
 * flag set, the client is left alone, yet listeners still hear that the service is ready.
 */
#include "services/analytics/my_tracker_analytics.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "module_fixture.hpp"

namespace purrlens::test {
namespace {

using Json = nlohmann::ordered_json;

TEST(MyTrackerAnalytics, SendsEveryValueAsItsTextInOrder) {
    TempDir dir;
    OrvaneAnalytics::MyTrackerAnalytics tracker("key-3", dir.path());
    tracker.Initialize();
    tracker.Send("ev", EveryKind());
    tracker.Send("bare");
    tracker.Client().Writer().WaitIdle();

    const auto lines = EventLogReader::Read(dir / "mytracker.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // The record says only that a key was given, and the whole-object comparison would fail if the
    // key itself were written too.
    EXPECT_EQ(lines[0], (Json{{"call", "init"}, {"hasSdkKey", true}}));
    EXPECT_EQ(KeysOf(lines[1]["params"]), kEveryKindNames);
    EXPECT_EQ(lines[1]["params"], (Json{{"text", "cat"},
                                        {"int", "3"},
                                        {"long", "1099511627776"},
                                        {"single", "0.1"},
                                        {"double", "0.25"},
                                        {"group", "test_win"},
                                        {"flag", "True"}}));
    EXPECT_EQ(lines[2], (Json{{"call", "trackEvent"}, {"name", "bare"}}));
}

TEST(MyTrackerAnalytics, InsideTheEditorItNeverCallsItsClientAndStillReportsReady) {
    TempDir dir;
    // The third argument switches on the editor behaviour.
    OrvaneAnalytics::MyTrackerAnalytics tracker("key-3", dir.path(), true);
    int ready = 0;
    tracker.AddOnInitialize([&] { ++ready; });
    // Clearing just before Initialize lets the last check compare the complete log.
    Log::ClearRecent();
    tracker.Initialize();
    tracker.Send("ev", OrvaneAnalytics::ParameterMap{{"a", 1}});
    tracker.Client().Writer().WaitIdle();
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(tracker.Client().IsInitialized());
    EXPECT_TRUE(EventLogReader::Read(dir / "mytracker.jsonl").empty());
    // This is an exact match, so neither Initialize nor the Send after it may log anything beyond
    // this one line.
    EXPECT_EQ(Log::Recent(), std::vector<std::string>{"info: MyTracker Stub"});
}

}  // namespace
}  // namespace purrlens::test
