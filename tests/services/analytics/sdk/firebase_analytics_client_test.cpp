/*
 * Checks that FirebaseAnalyticsClient writes text, integer and floating-point parameters to
 * firebase.jsonl in the order given.
 */
#include "services/analytics/sdk/firebase_analytics_client.hpp"

#include <gtest/gtest.h>

#include "../../../support/temp_dir.hpp"
#include "services/analytics/sdk/event_log_reader.hpp"

namespace purrlens::test {
namespace {

TEST(FirebaseAnalyticsClient, WritesEachParameterInItsKindAndOrder) {
    TempDir dir;
    {
        FirebaseAnalyticsClient firebase(dir.path());
        // The keys are out of alphabetical order on purpose: a sorting container would give a, m,
        // z. The client goes out of scope right after this, which flushes the event to the file.
        firebase.LogEvent("e", {{"z", std::string("t")}, {"a", std::int64_t{2}}, {"m", 2.0}});
    }
    const auto lines = EventLogReader::Read(dir / "firebase.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    const auto& p = lines[0]["params"];
    ASSERT_EQ(p.size(), 3u);
    auto it = p.begin();
    EXPECT_EQ(it.key(), "z");
    EXPECT_TRUE(it.value().is_string());
    ++it;
    EXPECT_EQ(it.key(), "a");
    EXPECT_TRUE(it.value().is_number_integer());
    ++it;
    EXPECT_EQ(it.key(), "m");
    EXPECT_TRUE(it.value().is_number_float());  // 2.0 stays a floating-point parameter
}

}  // namespace
}  // namespace purrlens::test
