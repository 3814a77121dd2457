/*
 * Checks that tick values and month/day/year text convert into each other and that parsing accepts
 * this one fixed-width form.
 */
#include "services/ads/invariant_date_time.hpp"

#include <gtest/gtest.h>

#include "engine/ticks.hpp"

namespace {

using namespace OrvaneAds::Scripts::Additional;
using purrlens::DateTime;
using purrlens::ToTicks;

TEST(InvariantDateTime, FormatsMonthDayYearAndDropsFractions) {
    const struct {
        DateTime dt;
        const char* text;
    } cases[] = {
        {{2026, 12, 20, 3, 5, 9, 750}, "12/20/2026 03:05:09"},
        {{1, 1, 1, 0, 0, 0, 0}, "01/01/0001 00:00:00"},
        {{2024, 2, 29, 23, 59, 59, 999}, "02/29/2024 23:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatInvariantDateTime(*ToTicks(c.dt)), c.text);
        // The text holds no milliseconds, so parsing gives back the whole second: 03:05:09.750
        // returns as 03:05:09.000.
        DateTime whole = c.dt;
        whole.millisecond = 0;
        EXPECT_EQ(ParseInvariantDateTime(c.text), ToTicks(whole)) << c.text;
    }
}

// The refused texts include a month of 20, a one-digit hour, February 30, hour 24 and a trailing
// space: both the layout and the calendar values must be right.
TEST(InvariantDateTime, RefusesAnythingElse) {
    for (const char* text :
         {"", "20/12/2026 03:05:09", "12/20/2026 3:05:09", "12/20/2026T03:05:09", "02/30/2026 00:00:00",
          "12/20/2026 24:00:00", "12/20/2026 03:05:09 ", "12-20-2026 03:05:09", "1a/20/2026 03:05:09"})
        EXPECT_FALSE(ParseInvariantDateTime(text).has_value()) << text;
}

}  // namespace
