/*
 * Checks the conversion between calendar dates and tick counts against known pairs, in both
 * directions, and the parsing of both from text. ToTicks and the parsers answer a date or text
 * they refuse with an empty result, which the last test looks for.
 */
#include "engine/ticks.hpp"

#include <gtest/gtest.h>

namespace purrlens {
namespace {

TEST(TicksTest, KnownDatesHaveTheirTickCounts) {
    struct Case {
        DateTime date;
        std::int64_t ticks;
    };
    // A tick is 100 ns, counted from 0001-01-01: the 250 ms in the fourth row are the 2500000 at
    // the end of its count.
    const Case cases[] = {
        {{1, 1, 1}, 0},
        {{1, 1, 2}, kTicksPerDay},
        {{1970, 1, 1}, 621355968000000000},
        {{2000, 2, 29, 12, 30, 15, 250}, 630874242152500000},
        {{2026, 12, 22, 21, 7, 44}, 639335704640000000},
        {{9999, 12, 31, 23, 59, 59, 999}, 3155378975999990000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToTicks(c.date), c.ticks) << c.date.year;
        EXPECT_EQ(FromTicks(c.ticks), c.date) << c.ticks;
    }
}

TEST(TicksTest, ArithmeticCrossesMonthsYearsAndLeapDays) {
    const auto feb28 = *ToTicks({2024, 2, 28, 23, 59, 0});
    EXPECT_EQ(FromTicks(feb28 + 2 * kTicksPerMinute), (DateTime{2024, 2, 29, 0, 1, 0}));
    const auto dec31 = *ToTicks({2023, 12, 31, 23, 30, 0});
    EXPECT_EQ(FromTicks(dec31 + kTicksPerHour), (DateTime{2024, 1, 1, 0, 30, 0}));
    // 2025 has no leap day, so 1 March comes one day after 28 February.
    EXPECT_EQ(*ToTicks({2025, 3, 1}) - *ToTicks({2025, 2, 28}), kTicksPerDay);
}

TEST(TicksTest, InvalidDatesAndTextsAreRefused) {
    EXPECT_FALSE(ToTicks({2023, 2, 29}));
    EXPECT_FALSE(ToTicks({2023, 13, 1}));
    EXPECT_FALSE(ToTicks({0, 1, 1}));
    EXPECT_FALSE(ToTicks({2023, 1, 1, 24}));
    // Twenty nines are more than a signed 64-bit count can hold; the others are not a whole number
    // from first to last character.
    for (const char* bad : {"", "12a", " 12", "1.5", "99999999999999999999", "+"})
        EXPECT_FALSE(ParseTicks(bad)) << bad;
    EXPECT_EQ(ParseTicks("638400000000000000"), 638400000000000000);
    EXPECT_EQ(ParseTicks("-5"), -5);
    EXPECT_TRUE(ParseIsoDateTime("2026-12-22T21:07:44"));
    EXPECT_FALSE(ParseIsoDateTime("2026-02-30T10:00:00"));
    EXPECT_FALSE(ParseIsoDateTime("2026-12-22 21:07:44"));
}

}  // namespace
}  // namespace purrlens
