/*
 * These tests cover how FirebaseAnalytics types the parameters it writes to firebase.jsonl, and
 * when it tells its listeners that it is ready. The client is there from construction, so the
 * first test sends and reads an event without calling Initialize.
 */
#include "services/analytics/firebase_analytics.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "module_fixture.hpp"

namespace purrlens::test {
namespace {

TEST(FirebaseAnalytics, TypesEveryParameterAndKeepsTheirOrder) {
    TempDir dir;
    OrvaneAnalytics::FirebaseAnalytics firebase(dir.path());
    firebase.Send("ev", EveryKind());
    firebase.Client().Writer().WaitIdle();

    const auto lines = EventLogReader::Read(dir / "firebase.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "ev");
    const auto& p = lines[0]["params"];
    EXPECT_EQ(KeysOf(p), kEveryKindNames);
    EXPECT_TRUE(p["text"].is_string());
    EXPECT_TRUE(p["int"].is_number_integer());
    EXPECT_EQ(p["int"], 3);
    EXPECT_EQ(p["long"], std::int64_t{1} << 40);
    ASSERT_TRUE(p["single"].is_number_float());
    EXPECT_EQ(p["single"].get<double>(), static_cast<double>(0.1f));  // widened, not re-read as 0.1
    EXPECT_EQ(p["double"].get<double>(), 0.25);
    EXPECT_EQ(p["group"], "test_win");
    EXPECT_EQ(p["flag"], "True");
}

TEST(FirebaseAnalytics, ReportsReadyFromInsideInitialize) {
    TempDir dir;
    OrvaneAnalytics::FirebaseAnalytics firebase(dir.path());
    // The recent log lines are shared state. An "Initialized" line left by earlier code would make
    // the callback below record "after".
    Log::ClearRecent();
    std::vector<std::string> order;
    // The callback notes whether the log line is already there when it runs. "before" means
    // listeners are called first and the line is logged after them, still within Initialize.
    firebase.AddOnInitialize(
        [&] { order.push_back(Log::LastContaining("Firebase Initialized") ? "after" : "before"); });
    firebase.Initialize();
    EXPECT_EQ(order, std::vector<std::string>{"before"});
    EXPECT_TRUE(Log::LastContaining("[IAnalytics] Firebase Initialized"));
}

}  // namespace
}  // namespace purrlens::test
