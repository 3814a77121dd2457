/*
 * Checks that FlurryClient's agent calls throw until Build has run, and that the same client works
 * normally afterwards.
 */
#include "services/analytics/sdk/flurry_client.hpp"

#include <gtest/gtest.h>

#include "../../../support/temp_dir.hpp"
#include "services/analytics/sdk/event_log_reader.hpp"
#include "services/analytics/sdk/flurry_missing_agent_error.hpp"

namespace purrlens::test {
namespace {

TEST(FlurryClient, EveryAgentCallBeforeBuildFailsWithTheMissingAgentError) {
    TempDir dir;
    FlurryClient flurry(dir.path());
    EXPECT_THROW(flurry.LogEvent("e"), FlurryMissingAgentError);
    EXPECT_THROW(flurry.LogEvent("e", TextMap{{"a", "1"}}), FlurryMissingAgentError);
    // An empty map and the timed flag make no difference to the check for the agent.
    EXPECT_THROW(flurry.LogEvent("e", TextMap{}, true), FlurryMissingAgentError);
    EXPECT_THROW(flurry.EndTimedEvent("e"), FlurryMissingAgentError);
    EXPECT_THROW(flurry.SetUserProperty("p", "v"), FlurryMissingAgentError);
    EXPECT_THROW(flurry.AgentVersion(), FlurryMissingAgentError);

    flurry.Build({}, "the-key");
    flurry.LogEvent("e");
    flurry.Writer().WaitIdle();
    const auto lines = EventLogReader::Read(dir / "flurry.jsonl");
    // The two lines are the build record and the event logged after it. The calls that threw wrote
    // nothing and were not kept for later.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["name"], "e");
    EXPECT_EQ(lines[0].dump().find("the-key"), std::string::npos);
}

}  // namespace
}  // namespace purrlens::test
