/*
 * Checks that MyTrackerClient keeps events tracked before Init and writes them after the init
 * record, ahead of later ones.
 */
#include "services/analytics/sdk/my_tracker_client.hpp"

#include <gtest/gtest.h>

#include "../../../support/temp_dir.hpp"
#include "services/analytics/sdk/event_log_reader.hpp"

namespace purrlens::test {
namespace {

TEST(MyTrackerClient, HoldsEventsUntilInitAndNeverWritesTheKey) {
    TempDir dir;
    MyTrackerClient tracker(dir.path());
    tracker.TrackEvent("early", TextMap{{"a", "1"}});
    tracker.Init("secret-key");
    tracker.Init("again");  // a second start changes nothing
    tracker.TrackEvent("late");
    tracker.Writer().WaitIdle();
    const auto lines = EventLogReader::Read(dir / "mytracker.jsonl");
    // One init record and two events. The second Init neither adds a record nor writes the early
    // event again.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["call"], "init");
    EXPECT_EQ(lines[1]["name"], "early");
    EXPECT_EQ(lines[1]["params"]["a"], "1");
    EXPECT_EQ(lines[2]["name"], "late");
    for (const auto& l : lines) EXPECT_EQ(l.dump().find("secret-key"), std::string::npos);
}

}  // namespace
}  // namespace purrlens::test
