/*
 * Checks integer arithmetic on tick counts by calling the functions directly with plain numbers.
 * The cases concentrate on negative values, which must round toward zero, and on the ends of the
 * range, where results must hold instead of wrapping.
 */
#include "game/state/clock_math.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/ticks.hpp"

namespace purrlens::ClockMath {
namespace {

constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

TEST(ClockMathTest, RemainderKeepsTheDividendsSign) {
    struct Case {
        std::int64_t dividend, divisor, expected;
    };
    // The sign follows the dividend, so -13 by 12 leaves -1, not 11. In the last two rows the
    // plain % operator is undefined, as the quotient of kMin by -1 does not fit and the other
    // divisor is 0; both must give 0.
    for (const auto& c : std::vector<Case>{{13, 12, 1},
                                           {-13, 12, -1},
                                           {800, 60, 20},
                                           {-800, 60, -20},
                                           {-60, 60, 0},
                                           {-5, 12, -5},
                                           {kMin, 12, kMin % 12},
                                           {kMin, -1, 0},
                                           {5, 0, 0}})
        EXPECT_EQ(DividendSignedRemainder(c.dividend, c.divisor), c.expected)
            << c.dividend << " % " << c.divisor;
}

TEST(ClockMathTest, WholeUnitsTruncateTowardZero) {
    struct Case {
        std::int64_t ticks, minutes, hours, days;
    };
    const std::int64_t s = kTicksPerSecond;
    // Minus two and a half hours give -150 minutes and -2 hours, where rounding down would give
    // -3. One tick short of two days is still 1 day, 47 hours and 2879 minutes.
    for (const auto& c : std::vector<Case>{{0, 0, 0, 0},
                                           {59 * s, 0, 0, 0},
                                           {60 * s, 1, 0, 0},
                                           {-59 * s, 0, 0, 0},
                                           {-61 * s, -1, 0, 0},
                                           {kTicksPerHour - 1, 59, 0, 0},
                                           {-(kTicksPerHour * 5 / 2), -150, -2, 0},
                                           {kTicksPerDay * 2 - 1, 2879, 47, 1},
                                           {-kTicksPerDay * 3 / 2, -2160, -36, -1}}) {
        EXPECT_EQ(WholeMinutes(c.ticks), c.minutes) << c.ticks;
        EXPECT_EQ(WholeHours(c.ticks), c.hours) << c.ticks;
        EXPECT_EQ(WholeDays(c.ticks), c.days) << c.ticks;
    }
    EXPECT_EQ(WholeDays(kMax), kMax / kTicksPerDay);
}

TEST(ClockMathTest, ElapsedHoldsAtTheRangeInsteadOfWrapping) {
    EXPECT_EQ(ElapsedTicks(100, 40), 60);
    EXPECT_EQ(ElapsedTicks(40, 100), -60);
    // These three differences each miss the 64-bit range by one; 0 - kMin does so because kMin has
    // no positive counterpart.
    EXPECT_EQ(ElapsedTicks(kMax, -1), kMax);
    EXPECT_EQ(ElapsedTicks(kMin, 1), kMin);
    EXPECT_EQ(ElapsedTicks(0, kMin), kMax);
}

TEST(ClockMathTest, ClampToIntHoldsAtTheIntRange) {
    EXPECT_EQ(ClampToInt(-7), -7);
    // The low 32 bits of 2^40 are zero, so a plain cast to a 32-bit int would give 0.
    EXPECT_EQ(ClampToInt(std::int64_t{1} << 40), std::numeric_limits<int>::max());
    EXPECT_EQ(ClampToInt(-(std::int64_t{1} << 40)), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace purrlens::ClockMath
