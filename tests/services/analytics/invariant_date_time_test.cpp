/*
 * The tests pin down the text form of a date, which Format writes from ticks and Parse turns back
 * into ticks. Parse returns an empty optional for text it refuses.
 */
#include "services/analytics/invariant_date_time.hpp"

#include <gtest/gtest.h>

#include "engine/ticks.hpp"

namespace purrlens::test {
namespace {

using OrvaneAnalytics::InvariantDateTime;

TEST(InvariantDateTime, FormatsMonthFirstOnATwentyFourHourClockWithoutFractions) {
    EXPECT_EQ(InvariantDateTime::Format(*ToTicks(DateTime{2026, 12, 20, 3, 5, 9, 700})),
              "12/20/2026 03:05:09");
    // The fraction is cut off, not rounded. Rounding 23:59:59.999 up would give 03/05/2026
    // 00:00:00.
    EXPECT_EQ(InvariantDateTime::Format(*ToTicks(DateTime{2026, 3, 4, 23, 59, 59, 999})),
              "03/04/2026 23:59:59");
    EXPECT_EQ(InvariantDateTime::Format(InvariantDateTime::MinValue), "01/01/0001 00:00:00");
}

TEST(InvariantDateTime, ReadsBackWhatItWritesAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // Parse accepts a little more than Format writes: "1/2/2026 3:04:05" lacks the leading zeros
    // and is read as 2 January. Ranges are checked against the calendar, so 29 February passes in
    // 2024 but not in 2026, and hour 24 is refused. Other separators, a two-digit year, a trailing
    // PM, a missing time and empty text are refused too.
    const std::vector<Case> cases{
        {"12/20/2026 03:05:09", DateTime{2026, 12, 20, 3, 5, 9}},
        {"01/01/0001 00:00:00", DateTime{1, 1, 1, 0, 0, 0}},
        {"1/2/2026 3:04:05", DateTime{2026, 1, 2, 3, 4, 5}},
        {"02/29/2024 12:00:00", DateTime{2024, 2, 29, 12, 0, 0}},
        {"02/29/2026 12:00:00", std::nullopt},
        {"13/01/2026 00:00:00", std::nullopt},
        {"12/20/2026 24:00:00", std::nullopt},
        {"20.12.2026 03:05:09", std::nullopt},
        {"2026-12-20 03:05:09", std::nullopt},
        {"12/20/26 03:05:09", std::nullopt},
        {"12/20/2026 03:05:09 PM", std::nullopt},
        {"12/20/2026", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = InvariantDateTime::Parse(c.text);
        // Both sides of the comparison are optionals, so a refused text shows up as a mismatch and
        // nothing empty is dereferenced.
        if (c.expected)
            EXPECT_EQ(parsed, ToTicks(*c.expected)) << c.text;
        else
            EXPECT_FALSE(parsed) << c.text;
    }
}

}  // namespace
}  // namespace purrlens::test
