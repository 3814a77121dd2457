/*
 * The test checks LocalToUtcClock under three time zones, through the static ToUtc and through a
 * clock wrapped around a manual one. The zone comes from the process-wide TZ variable, so each
 * block sets it through a guard that restores it.
 */
#include "services/analytics/local_to_utc_clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace purrlens::test {
namespace {

// Sets TZ for the test and puts the old value back.
class TimeZone final {
public:
    explicit TimeZone(const char* zone) {
        // The text is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("TZ")) _old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A variable that was not set before is removed again, since an empty TZ is not the same as
    // none. tzset makes the C library take up the change.
    ~TimeZone() {
        if (_old)
            ::setenv("TZ", _old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> _old;
};

TEST(LocalToUtcClock, TakesTheZoneOffsetOffTheLocalReadingAndKeepsFractions) {
    const auto local = *ToTicks(DateTime{2026, 1, 15, 12, 0, 0, 250});
    {
        TimeZone zone("UTC0");
        EXPECT_EQ(OrvaneAnalytics::LocalToUtcClock::ToUtc(local), local);
    }
    {
        TimeZone zone("EST5");  // five hours behind UTC, no summer time
        EXPECT_EQ(OrvaneAnalytics::LocalToUtcClock::ToUtc(local),
                  *ToTicks(DateTime{2026, 1, 15, 17, 0, 0, 250}));
        // The manual clock moves after it was wrapped, so the result shows that the time is read
        // at each call: 16 January 12:00 local plus five hours is 17:00 UTC.
        ManualWallClock clock(local);
        OrvaneAnalytics::LocalToUtcClock utc(clock);
        clock.Advance(kTicksPerDay);
        EXPECT_EQ(utc.NowTicks(), *ToTicks(DateTime{2026, 1, 16, 17, 0, 0, 250}));
    }
    {
        // In a POSIX TZ string the number is what must be added to local time to get UTC. "MSK-3"
        // is therefore three hours ahead, and 12:00 becomes 09:00.
        TimeZone zone("MSK-3");
        EXPECT_EQ(OrvaneAnalytics::LocalToUtcClock::ToUtc(local),
                  *ToTicks(DateTime{2026, 1, 15, 9, 0, 0, 250}));
    }
}

}  // namespace
}  // namespace purrlens::test
