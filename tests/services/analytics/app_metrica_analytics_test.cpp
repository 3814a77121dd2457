/*
 * Two tests run AppMetricaAnalytics in a fresh temporary folder and judge it by the
 * appmetrica.jsonl it leaves there and by the log. Events go from Send to the client and on to its
 * writer, which has to be idle before the file is read back. Without Initialize there is no
 * client, so an event has nowhere to go.
 */
#include "services/analytics/app_metrica_analytics.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "module_fixture.hpp"

namespace purrlens::test {
namespace {

using Json = nlohmann::ordered_json;

TEST(AppMetricaAnalytics, HandsTheMapOverWithEveryValueInItsOwnKind) {
    TempDir dir;
    OrvaneAnalytics::AppMetricaAnalytics metrica("key-2", dir.path());
    int ready = 0;
    metrica.AddOnInitialize([&] { ++ready; });
    metrica.Initialize();
    EXPECT_EQ(ready, 1);
    metrica.Send("ev", EveryKind());
    metrica.Send("bare");
    metrica.Client()->Writer().WaitIdle();

    const auto lines = EventLogReader::Read(dir / "appmetrica.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (Json{{"call", "activate"}, {"configuration", "Appmetrica"}, {"hasApiKey", true}}));
    const auto& p = lines[1]["params"];
    EXPECT_EQ(KeysOf(p), kEveryKindNames);
    EXPECT_EQ(p["text"], "cat");
    EXPECT_TRUE(p["int"].is_number_integer());
    EXPECT_EQ(p["int"], 3);
    EXPECT_EQ(p["long"], std::int64_t{1} << 40);
    // The map holds the float 0.1f, which widens to about 0.10000000149. Equality with the double
    // 0.1 shows that the number was written by its short decimal form.
    EXPECT_EQ(p["single"].get<double>(), 0.1);
    EXPECT_EQ(p["double"].get<double>(), 0.25);
    EXPECT_EQ(p["group"], "test_win");
    EXPECT_EQ(p["flag"], "True");
    // Comparing the whole object shows that an event sent without a map gets no params key, not
    // even an empty one.
    EXPECT_EQ(lines[2], (Json{{"call", "reportEvent"}, {"name", "bare"}}));
    EXPECT_TRUE(Log::LastContaining("[IAnalytics] AppMetrica Initialized"));
}

TEST(AppMetricaAnalytics, ASendBeforeInitializeIsDroppedWithAWarning) {
    TempDir dir;
    OrvaneAnalytics::AppMetricaAnalytics metrica("key-2", dir.path());
    Log::ClearRecent();
    metrica.Send("early", OrvaneAnalytics::ParameterMap{{"a", 1}});
    EXPECT_TRUE(Log::LastContaining("AppMetrica is not initialised yet; event early dropped"));
    EXPECT_EQ(metrica.Client(), nullptr);
}

}  // namespace
}  // namespace purrlens::test
