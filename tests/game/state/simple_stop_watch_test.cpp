/*
 * Checks how a tick span becomes text and how the stop watch turns two clock readings into that
 * text.
 */
#include "game/state/simple_stop_watch.hpp"

#include <gtest/gtest.h>

#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"

namespace purrlens {
namespace {

TEST(SimpleStopWatchTest, FormatsHoursWithinADayMinutesSecondsAndHundredths) {
    struct Case {
        std::int64_t span;
        const char* expected;
    };
    const std::int64_t ms = kTicksPerMillisecond;
    // Whole days are dropped, so 26 h 3 min reads 02:03, and hundredths are cut, not rounded: 5437
    // ms gives 05.43. Each part carries its own minus sign, while -5 ms is under one hundredth and
    // shows plain zeros.
    for (const auto& c : std::vector<Case>{
             {kTicksPerMinute + 5437 * ms, "00:01:05.43"},
             {26 * kTicksPerHour + 3 * kTicksPerMinute, "02:03:00.00"},
             {0, "00:00:00.00"},
             {9 * ms, "00:00:00.00"},
             {23 * kTicksPerHour + 59 * kTicksPerMinute + 59999 * ms, "23:59:59.99"},
             {-(kTicksPerHour + 2 * kTicksPerMinute + 3450 * ms), "-01:-02:-03.-45"},
             {-5 * ms, "00:00:00.00"},
         })
        EXPECT_EQ(SimpleStopWatch::Format(c.span), c.expected) << c.span;
}

TEST(SimpleStopWatchTest, MeasuresTheWallClockBetweenStartAndStop) {
    ManualWallClock clock(*ToTicks(DateTime{2024, 3, 10, 12, 34, 56, 789}));
    SimpleStopWatch watch(clock);
    EXPECT_EQ(watch.ElapsedTime(), std::nullopt);

    watch.Stop();  // no Start: counted from the start of year 1
    EXPECT_EQ(watch.ElapsedTime(), "12:34:56.78");

    watch.Start();
    clock.Advance(kTicksPerMinute + 5437 * kTicksPerMillisecond);
    watch.Stop();
    EXPECT_EQ(watch.ElapsedTime(), "00:01:05.43");

    // Start takes a fresh reading, so nothing of the 65 s before is carried over, and a clock
    // moved back by 2 s gives a negative span.
    watch.Start();
    clock.Advance(-2 * kTicksPerSecond);
    watch.Stop();
    EXPECT_EQ(watch.ElapsedTime(), "00:00:-02.00");

    watch.SetElapsedTime("set by hand");
    EXPECT_EQ(watch.ElapsedTime(), "set by hand");
}

}  // namespace
}  // namespace purrlens
