/*
 * The tests drive FlurryAnalytics and compare the calls recorded in flurry.jsonl with the expected
 * sequence. An event sent before Initialize goes into a static queue shared by the instances, and
 * the next Initialize writes it after the fixed start-up events. User properties take another
 * path: before the agent exists they are dropped. Since the queue and the log outlive a test, the
 * fixture resets both.
 */
#include "services/analytics/flurry_analytics.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "module_fixture.hpp"
#include "services/analytics/analytics_logger.hpp"

namespace purrlens::test {
namespace {

using OrvaneAnalytics::FlurryAnalytics;
using Json = nlohmann::ordered_json;

// Gives each test its own folder and an enabled logger, and keeps queued events from leaking
// between tests through the static queue.
class FlurryAnalyticsTest : public ::testing::Test {
protected:
    FlurryAnalyticsTest() {
        OrvaneAnalytics::AnalyticsSettings settings;
        settings.IsLoggerEnabled = true;
        logger.SetSettings(settings);
        FlurryAnalytics::DelayedAnalyticsEvents.clear();
        Log::ClearRecent();
    }
    // Clearing again here keeps an event left queued by a failed test away from later tests in the
    // same process.
    ~FlurryAnalyticsTest() override { FlurryAnalytics::DelayedAnalyticsEvents.clear(); }

    // Waits for the writer before reading, as lines still in its queue would be missing from the
    // result.
    std::vector<Json> Lines(FlurryAnalytics& flurry) {
        flurry.Client().Writer().WaitIdle();
        return EventLogReader::Read(dir / "flurry.jsonl");
    }

    // As fixture members, the folder and the logger outlive the FlurryAnalytics objects that the
    // test bodies create.
    TempDir dir;
    OrvaneAnalytics::AnalyticsLogger logger;
};

TEST_F(FlurryAnalyticsTest, InitializeBuildsTheAgentSetsTheUserAndSendsTheFixedEventsThenTheQueue) {
    // This instance is never initialised, so its Send adds to the shared queue instead of writing
    // to the file.
    FlurryAnalytics early("key-1", logger, dir.path());
    early.Send("before", OrvaneAnalytics::ParameterMap{{"a", 1}});
    ASSERT_EQ(FlurryAnalytics::DelayedAnalyticsEvents.size(), 1u);

    // The queue is shared: another instance's initialisation sends it.
    FlurryAnalytics flurry("key-1", logger, dir.path());
    int ready = 0;
    flurry.AddOnInitialize([&] { ++ready; });
    flurry.Initialize();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(FlurryAnalytics::DelayedAnalyticsEvents.empty());

    const auto lines = Lines(flurry);
    std::vector<std::string> calls;
    // Each record shrinks to its call, plus the name if it has one, for example "setAge" or
    // "logEvent before". One comparison then covers both the set of calls and their order.
    for (const auto& l : lines)
        calls.push_back(l["call"].get<std::string>() +
                        (l.contains("name") ? " " + l["name"].get<std::string>() : ""));
    // The queued event comes last, after the timed event has been both started and ended.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"build", "setAge", "setGender", "setReportLocation",
                                        "addUserProperty Flurry.RegisteredUser", "setMessagingListener",
                                        "logEvent Corvel Event", "logEvent Corvel Event Params Timed",
                                        "endTimedEvent Corvel Event Params Timed", "logEvent before"}));
    EXPECT_EQ(lines[0], (Json{{"call", "build"},
                              {"crashReporting", true},
                              {"logs", true},
                              {"logLevel", "verbose"},
                              {"messaging", true},
                              {"hasApiKey", true}}));
    EXPECT_EQ(lines[1]["age"], 36);
    EXPECT_EQ(lines[2]["gender"], "female");
    EXPECT_EQ(lines[3]["reportLocation"], true);
    EXPECT_EQ(lines[4]["value"], "True");
    EXPECT_EQ(lines[7]["params"], (Json{{"Author", "Flurry"}, {"Status", "Registered"}}));
    EXPECT_EQ(lines[7]["timed"], true);
    // The queued value was the integer 1 and arrives as the text "1", so queued events get the
    // same text conversion as direct ones.
    EXPECT_EQ(lines[9]["params"], (Json{{"a", "1"}}));

    EXPECT_TRUE(Log::LastContaining("[IAnalytics] AgentVersion: "));
    EXPECT_TRUE(Log::LastContaining("[IAnalytics] ReleaseVersion: "));
    EXPECT_TRUE(Log::LastContaining("[IAnalytics] Flurry Initialized"));
    ASSERT_NE(flurry.Client().MessagingListener(), nullptr);
}

TEST_F(FlurryAnalyticsTest, SendsEveryValueAsItsTextInOrder) {
    FlurryAnalytics flurry("key-1", logger, dir.path());
    flurry.Initialize();
    flurry.Send("ev", EveryKind());
    const auto lines = Lines(flurry);
    // Initialize has already written its own events, so the one sent here is the last line.
    const auto& p = lines.back()["params"];
    EXPECT_EQ(KeysOf(p), kEveryKindNames);
    // Each value is a string here: 1 << 40 becomes "1099511627776", the float 0.1f becomes "0.1"
    // without widening digits, and true becomes "True" with a capital.
    EXPECT_EQ(p, (Json{{"text", "cat"},
                       {"int", "3"},
                       {"long", "1099511627776"},
                       {"single", "0.1"},
                       {"double", "0.25"},
                       {"group", "test_win"},
                       {"flag", "True"}}));
}

TEST_F(FlurryAnalyticsTest, AUserPropertyBeforeTheAgentIsDroppedWithAWarning) {
    FlurryAnalytics flurry("key-1", logger, dir.path());
    // Unlike an early Send, this is not kept for later. The value has to be set again once
    // Initialize has built the agent.
    flurry.SetUserProperty("AB_remote_config", "test");
    EXPECT_TRUE(Log::LastContaining("user property AB_remote_config dropped"));
    flurry.Initialize();
    flurry.SetUserProperty("AB_remote_config", "control");
    const auto lines = Lines(flurry);
    EXPECT_EQ(lines.back(),
              (Json{{"call", "setUserProperty"}, {"name", "AB_remote_config"}, {"value", "control"}}));
}

}  // namespace
}  // namespace purrlens::test
