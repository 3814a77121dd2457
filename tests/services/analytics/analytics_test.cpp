/*
 * Runs the whole analytics facade on the headless engine and reads back the event files of its
 * four back ends. A run is Start, Initialize, some sends, then Quit or Stop; the store and the
 * files outlive it, so counters carry over and the event lists include earlier runs. Initialize
 * runs the ready callbacks before it sends the start-up events that are due. A send raises the
 * counter of its name, adds the common parameters unless told not to, and then hands the event to
 * the back ends.
 */
#include "services/analytics/analytics.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "analytics_world.hpp"
#include "engine/log.hpp"
#include "services/analytics/invariant_date_time.hpp"
#include "services/analytics/orvane_analytics_exception.hpp"
#include "services/analytics/timer_for_send.hpp"

namespace purrlens::test {
namespace {

using OrvaneAnalytics::Analytics;
using OrvaneAnalytics::ParameterMap;
using OrvaneAnalytics::ParameterValue;
using Json = nlohmann::ordered_json;

std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearRecent(); }
    AnalyticsWorld world;
};

TEST_F(AnalyticsTest, FirstStartSendsFirstOpenThenSessionStartAfterTheReadyCallbacks) {
    world.Start();
    std::vector<std::string> seenInCallback;
    // to_string turns the bool into "0" or "1"; "0" means the first open had not yet been counted
    // when the callback ran.
    world.analytics->AddOnInitialize(
        [&] { seenInCallback.push_back(std::to_string(world.store->HasKey("ev_first_open"))); });
    world.analytics->Initialize();

    EXPECT_EQ(seenInCallback, std::vector<std::string>{"0"});
    EXPECT_EQ(world.EventNames("firebase"), (std::vector<std::string>{"ev_first_open", "ev_session_start"}));
    // Flurry receives two events of its own ahead of the common ones; the other back ends don't.
    EXPECT_EQ(world.EventNames("flurry"),
              (std::vector<std::string>{"Corvel Event", "Corvel Event Params Timed", "ev_first_open",
                                        "ev_session_start"}));
    EXPECT_EQ(world.EventNames("appmetrica"),
              (std::vector<std::string>{"ev_first_open", "ev_session_start"}));
    EXPECT_EQ(world.EventNames("mytracker"), (std::vector<std::string>{"ev_first_open", "ev_session_start"}));

    const auto events = world.Events("firebase");
    for (const auto& e : events) {
        EXPECT_EQ(Keys(e["params"]),
                  (std::vector<std::string>{"client_id", "count", "session_number", "screen_name"}));
        EXPECT_EQ(e["params"]["count"], 1);
        EXPECT_EQ(e["params"]["session_number"], 1);
        EXPECT_EQ(e["params"]["screen_name"], "splash");
        EXPECT_EQ(e["params"]["client_id"], world.analytics->ClientId());
    }
    EXPECT_TRUE(Analytics::IsClientId(world.analytics->ClientId()));
    EXPECT_EQ(world.store->GetInt(Analytics::FirstLaunchKey, 1), 0);
    // The retention window opens 24 hours after the first open, in UTC.
    EXPECT_EQ(world.store->GetString(OrvaneAnalytics::TimerForSend::RetentionTargetDateTime),
              "03/15/2026 12:00:00");
}

TEST_F(AnalyticsTest, ASessionStartNeedsMoreThanFiveMinutesAway) {
    world.Start();
    world.analytics->Initialize();
    world.Quit();

    // One second short of five minutes, so the next start continues the session and the event list
    // stays as it was.
    world.Advance(4 * kTicksPerMinute + 59 * kTicksPerSecond);
    world.Start();
    world.analytics->Initialize();
    EXPECT_FALSE(world.analytics->ShouldSendSessionStart());
    EXPECT_EQ(world.EventNames("firebase"), (std::vector<std::string>{"ev_first_open", "ev_session_start"}));
    world.Quit();

    // The time away runs from the quit just above; 5 minutes and 1 second is long enough for a new
    // session.
    world.Advance(5 * kTicksPerMinute + kTicksPerSecond);
    world.Start();
    world.analytics->Initialize();
    const auto events = world.Events("firebase");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2]["name"], "ev_session_start");
    EXPECT_EQ(events[2]["params"]["count"], 2);
    EXPECT_EQ(events[2]["params"]["session_number"], 2);
}

TEST_F(AnalyticsTest, SendAddsTheCommonParametersToTheCallersMapAndCountsPerName) {
    world.Start();
    world.analytics->Initialize();
    world.screen->SetCurrentScreen("main");

    ParameterMap first{{"a", 5}};
    world.analytics->Send("x", first, false);
    ParameterMap second{{"a", 5}};
    world.analytics->Send("x", second, false);
    ParameterMap other;
    world.analytics->Send("y", other, false);

    const auto id = world.analytics->ClientId();
    // Send writes into the caller's map: this is the second "x", so count is 2, while "y" below
    // starts at 1.
    EXPECT_EQ(
        second,
        (ParameterMap{
            {"a", 5}, {"client_id", id}, {"count", 2}, {"session_number", 1}, {"screen_name", "main"}}));
    EXPECT_EQ(other.Find("count")->AsInt32(), 1);
    EXPECT_EQ(world.store->GetInt("x"), 2);
    EXPECT_EQ(world.store->GetInt("y"), 1);

    const auto events = world.Events("mytracker");
    ASSERT_EQ(events.size(), 5u);
    // Index 3 is the second "x", after the first open, the session start and the first "x".
    // MyTracker gets numbers as text, so 5 arrives as "5".
    EXPECT_EQ(events[3]["params"], (Json{{"a", "5"},
                                         {"client_id", id},
                                         {"count", "2"},
                                         {"session_number", "1"},
                                         {"screen_name", "main"}}));
}

TEST_F(AnalyticsTest, WithoutBaseParametersStillCountsButAddsNothing) {
    world.Start();
    world.analytics->Initialize();
    ParameterMap map{{"a", 5}};
    // The last argument leaves out the common parameters but not the counting, so the two sends
    // bring "x" to 2.
    world.analytics->Send("x", map, true);
    world.analytics->Send("x", true);
    EXPECT_EQ(map, (ParameterMap{{"a", 5}}));
    EXPECT_EQ(world.store->GetInt("x"), 2);
    const auto events = world.Events("appmetrica");
    ASSERT_EQ(events.size(), 4u);
    // AppMetrica keeps the number a number, unlike MyTracker.
    EXPECT_EQ(events[2]["params"], (Json{{"a", 5}}));
    EXPECT_EQ(events[3]["params"], Json::object());
}

TEST_F(AnalyticsTest, AnAbsentValueIsRefusedWithTheNamesOfTheMissingParameters) {
    struct Case {
        ParameterMap map;
        std::string missing;
    };
    const std::vector<Case> cases{
        {ParameterMap{{"level", ParameterValue::Absent()}, {"a", 1}}, "level\n"},
        {ParameterMap{{"level", ParameterValue::Absent()}, {"a", 1}, {"b", ParameterValue::Absent()}},
         "level\nb\n"},
    };
    for (const auto& c : cases) {
        // A new world per case keeps the "lvl" counter from adding up across cases.
        AnalyticsWorld w;
        w.Start();
        w.analytics->Initialize();
        auto map = c.map;
        try {
            w.analytics->Send("lvl", map, false);
            ADD_FAILURE() << "no error for " << c.missing;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(),
                      "Analytics can't send null parameters - you must specify next parameters of lvl\n\n" +
                          c.missing);
        }
        EXPECT_EQ(w.store->GetInt("lvl"), 1);  // the counter keeps its increment
        // The check for absent values comes before the first back end, so none of the four gets
        // the event.
        for (const auto* backend : {"firebase", "flurry", "appmetrica", "mytracker"})
            for (const auto& name : w.EventNames(backend)) EXPECT_NE(name, "lvl") << backend;
    }
}

TEST_F(AnalyticsTest, AFailedFirstOpenStopsTheReadySequenceAndIsTriedAgainNextStart) {
    // Without a screen, screen_name has no value, and the common parameters themselves make the
    // first send fail.
    world.Start(false);
    int ready = 0;
    world.analytics->AddOnInitialize([&] { ++ready; });
    try {
        world.analytics->Initialize();
        FAIL() << "sent without a screen name";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(
            e.what(),
            "Analytics can't send null parameters - you must specify next parameters of ev_first_open\n\n"
            "screen_name\n\nMaybe, you should specify screen_name value in your ScreenManager script\n");
    }
    // The callbacks run ahead of the first open, so they have already run when it throws. What
    // follows it has not: the first-launch flag, the session start and the retention target are
    // unchanged.
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(world.analytics->IsFirstLaunch());
    EXPECT_FALSE(world.store->HasKey("ev_session_start"));
    EXPECT_FALSE(world.store->HasKey(OrvaneAnalytics::TimerForSend::RetentionTargetDateTime));
    EXPECT_TRUE(world.EventNames("firebase").empty());
    world.Stop();

    world.Start();
    world.analytics->Initialize();
    // The failed attempt kept its increment, so the successful one is number 2.
    EXPECT_EQ(world.store->GetInt("ev_first_open"), 2);
    EXPECT_FALSE(world.analytics->IsFirstLaunch());
    // No pause or quit was saved, so this start counts a session of its own.
    EXPECT_EQ(world.EventNames("firebase"), (std::vector<std::string>{"ev_first_open", "ev_session_start"}));
}

TEST_F(AnalyticsTest, CountersSessionsAndTheClientIdSurviveARestartOnDisk) {
    // A store on disk is closed by each Stop and opened again by the next Start, so the values
    // below have been through the file.
    AnalyticsWorld disk(true);
    disk.Start();
    disk.analytics->Initialize();
    disk.analytics->Send("x", false);
    const auto id = disk.analytics->ClientId();
    disk.Quit();

    disk.Advance(10 * kTicksPerMinute);
    disk.Start();
    disk.analytics->Initialize();
    ParameterMap map;
    disk.analytics->Send("x", map, false);
    EXPECT_EQ(map.Find("count")->AsInt32(), 2);
    EXPECT_EQ(map.Find("client_id")->AsText(), id);
    EXPECT_EQ(map.Find("session_number")->AsInt32(), 2);
    // The files are added to, not replaced: three events from the first run, then two from the
    // second, with no further first open.
    EXPECT_EQ(disk.EventNames("firebase"),
              (std::vector<std::string>{"ev_first_open", "ev_session_start", "x", "ev_session_start", "x"}));
}

TEST_F(AnalyticsTest, RetentionGoesOutOnceInsideTheDayAfterTheFirstDay) {
    world.Start();
    world.analytics->Initialize();  // first open at 12:00 UTC
    world.Quit();
    // Counts over all runs so far, so a result that stays at 1 means nothing new was sent.
    const auto retentions = [&] {
        int n = 0;
        for (const auto& name : world.EventNames("firebase")) n += name == "ev_retention";
        return n;
    };
    const auto restartAt = [&](std::int64_t sinceFirstOpen) {
        // Offsets are taken from the fixed first-open time and don't add up from one restart to
        // the next.
        world.utc.Set(*ToTicks(DateTime{2026, 3, 14, 12, 0, 0}) + sinceFirstOpen);
        world.Start();
        world.analytics->Initialize();
        const int n = retentions();
        world.Quit();
        return n;
    };
    // One minute before the window opens nothing goes out; exactly 24 hours counts as inside.
    EXPECT_EQ(restartAt(23 * kTicksPerHour + 59 * kTicksPerMinute), 0);
    EXPECT_EQ(restartAt(24 * kTicksPerHour), 1);
    // Sending puts the lowest date in place of the target, so the start at 30 hours, still within
    // the day, finds nothing to send.
    EXPECT_EQ(world.store->GetString(OrvaneAnalytics::TimerForSend::RetentionTargetDateTime),
              "01/01/0001 00:00:00");
    EXPECT_EQ(restartAt(30 * kTicksPerHour), 1);
}

TEST_F(AnalyticsTest, AMissedRetentionWindowNeverSends) {
    world.Start();
    world.analytics->Initialize();
    world.Quit();
    // One second past 48 hours is already outside the window, and so is a later start.
    for (const auto later : {48 * kTicksPerHour + kTicksPerSecond, 72 * kTicksPerHour}) {
        world.utc.Set(*ToTicks(DateTime{2026, 3, 14, 12, 0, 0}) + later);
        world.Start();
        world.analytics->Initialize();
        world.Quit();
    }
    world.Start();
    for (const auto& name : world.EventNames("firebase")) EXPECT_NE(name, "ev_retention");
    // Unlike a send, a missed window leaves the stored target in place.
    EXPECT_EQ(world.store->GetString(OrvaneAnalytics::TimerForSend::RetentionTargetDateTime),
              "03/15/2026 12:00:00");
}

TEST_F(AnalyticsTest, AMissingSettingsAssetFailsConstructionWithTheTwoLineMessage) {
    world.RemoveSettings();
    try {
        // The settings are read while the facade is built, so the error comes from Start, before
        // any Initialize.
        world.Start();
        FAIL() << "constructed without its settings";
    } catch (const OrvaneAnalytics::OrvaneAnalyticsException& e) {
        EXPECT_STREQ(e.what(),
                     "File not found - Orvane Analytics Settings.asset\n"
                     "Please, setup through Orvane/Create Analytics Settings menu\n");
    }
}

TEST_F(AnalyticsTest, KeysReachTheClientsButNeverTheirFilesOrTheLog) {
    world.Start();
    world.analytics->Initialize();
    world.analytics->Send("x", false);
    // Stop destroys the back ends, which finish writing their files, so the texts read below are
    // complete.
    world.Stop();
    for (const auto* backend : {"firebase", "flurry", "appmetrica", "mytracker"}) {
        const auto text = ReadAll(world.data / (std::string("analytics/") + backend + ".jsonl"));
        EXPECT_FALSE(text.empty()) << backend;
        for (const auto* key : {kFlurryKey, kAppmetricaKey, kMyTrackerKey})
            EXPECT_EQ(text.find(key), std::string::npos);
    }
    for (const auto& line : Log::Recent())
        for (const auto* key : {kFlurryKey, kAppmetricaKey, kMyTrackerKey})
            EXPECT_EQ(line.find(key), std::string::npos);
    const auto flurry = EventLogReader::Read(world.data / "analytics/flurry.jsonl");
    ASSERT_FALSE(flurry.empty());
    EXPECT_EQ(flurry[0]["call"], "build");
    // The file records only that a key was given, not the key.
    EXPECT_EQ(flurry[0]["hasApiKey"], true);
}

TEST_F(AnalyticsTest, ASendBeforeInitializeIsRefusedAndCountsNothing) {
    world.Start();
    // An early send is dropped with a log line instead of an exception, and its counter isn't
    // touched, unlike a send with absent values.
    world.analytics->Send("early", false);
    EXPECT_FALSE(world.store->HasKey("early"));
    EXPECT_TRUE(Log::LastContaining("early was sent before Initialize"));
}

TEST_F(AnalyticsTest, ASecondInitializeNeverRepeatsTheReadySequence) {
    world.Start();
    int ready = 0;
    world.analytics->AddOnInitialize([&] { ++ready; });
    world.analytics->Initialize();
    world.analytics->Initialize();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(world.store->GetInt("ev_first_open"), 1);
    EXPECT_EQ(world.store->GetInt("ev_session_start"), 1);
}

TEST_F(AnalyticsTest, TheFlurryUserPropertyOfTheStartUpFlowReachesFlurry) {
    world.Start();
    world.analytics->SetFlurryUserProperty("AB_remote_config", "early");  // no Flurry yet: dropped
    world.analytics->Initialize();
    world.analytics->SetFlurryUserProperty("AB_remote_config", "test_win");
    std::vector<Json> properties;
    for (auto& line : world.Lines("flurry"))
        if (line["call"] == "setUserProperty") properties.push_back(line);
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0]["name"], "AB_remote_config");
    EXPECT_EQ(properties[0]["value"], "test_win");
}

TEST_F(AnalyticsTest, AStoredClientIdIsKeptAndABrokenOneReplaced) {
    world.Start();
    // Position 12 here is 'c', not the version digit '4': a stored id of the right form is kept
    // even if NewClientId could not have made it.
    world.store->SetString(Analytics::AnalyticsClientIdKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(world.analytics->ClientId(), "0123456789abcdef0123456789abcdef");
    // Changed during the run: ClientId looks at the store again, notices the bad value and saves
    // the new id there.
    world.store->SetString(Analytics::AnalyticsClientIdKey, "not-an-id");
    const auto fresh = world.analytics->ClientId();
    EXPECT_TRUE(Analytics::IsClientId(fresh));
    EXPECT_EQ(world.store->GetString(Analytics::AnalyticsClientIdKey), fresh);
    EXPECT_EQ(world.analytics->ClientId(), fresh);
}

TEST(AnalyticsClientId, IsARandomVersionFourUuidWithoutHyphens) {
    const auto a = Analytics::NewClientId();
    const auto b = Analytics::NewClientId();
    EXPECT_NE(a, b);
    for (const auto& id : {a, b}) {
        EXPECT_TRUE(Analytics::IsClientId(id)) << id;
        // Without hyphens the version digit is at index 12 and the variant digit at index 16,
        // where the two top bits 10 allow 8, 9, a or b.
        EXPECT_EQ(id[12], '4');
        EXPECT_NE(std::string("89ab").find(id[16]), std::string::npos) << id;
    }
    // Capital letters are refused, and so is the next id, which has 31 characters instead of 32.
    EXPECT_FALSE(Analytics::IsClientId("0123456789ABCDEF0123456789abcdef"));
    EXPECT_FALSE(Analytics::IsClientId("0123456789abcdef0123456789abcde"));
}

TEST_F(AnalyticsTest, IsFirstLaunchReadsAndWritesTheStoredFlag) {
    world.Start();
    EXPECT_TRUE(world.analytics->IsFirstLaunch());
    world.analytics->SetIsFirstLaunch(false);
    // The fallback is the opposite of the expected value here and below, so a flag that was never
    // written fails the check.
    EXPECT_EQ(world.store->GetInt(Analytics::FirstLaunchKey, 1), 0);
    world.analytics->SetIsFirstLaunch(true);
    EXPECT_EQ(world.store->GetInt(Analytics::FirstLaunchKey, 0), 1);
}

}  // namespace
}  // namespace purrlens::test
