/*
 * Checks that AppMetricaClient keeps events reported before Start and writes them right after the
 * activation record, ahead of later events.
 */
#include "services/analytics/sdk/app_metrica_client.hpp"

#include <gtest/gtest.h>

#include "../../../support/temp_dir.hpp"
#include "services/analytics/sdk/event_log_reader.hpp"

namespace purrlens::test {
namespace {

TEST(AppMetricaClient, HoldsEventsUntilItStartsAndNeverWritesTheKey) {
    TempDir dir;
    AppMetricaClient metrica(dir.path(), "Appmetrica");
    metrica.ReportEvent("early", OrvaneAnalytics::ParameterMap{{"n", 1}});
    metrica.Writer().WaitIdle();
    // The writer is idle by now, so an empty result means the client itself is holding the event.
    EXPECT_TRUE(EventLogReader::Read(dir / "appmetrica.jsonl").empty());

    metrica.SetApiKey("secret-key");
    metrica.Start();
    metrica.ReportEvent("late");
    metrica.Writer().WaitIdle();
    const auto lines = EventLogReader::Read(dir / "appmetrica.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["call"], "activate");
    EXPECT_EQ(lines[1]["name"], "early");
    EXPECT_EQ(lines[1]["params"]["n"], 1);
    EXPECT_EQ(lines[2]["name"], "late");
    // The search covers the whole text of each line, so the key is found under whatever name it
    // might be written.
    for (const auto& l : lines) EXPECT_EQ(l.dump().find("secret-key"), std::string::npos);
}

}  // namespace
}  // namespace purrlens::test
