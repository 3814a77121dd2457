#pragma once

#include <cstdint>

namespace purrlens::ClockMath {

// now - stamp as signed ticks, held at the 64-bit range instead of wrapping.
std::int64_t ElapsedTicks(std::int64_t now, std::int64_t stamp);

// The total in the unit as a floating-point number, truncated toward zero (negative spans give
// negative counts).
std::int64_t WholeMinutes(std::int64_t ticks);
std::int64_t WholeHours(std::int64_t ticks);
std::int64_t WholeDays(std::int64_t ticks);

// The remainder takes the dividend's sign: -13 mod 12 is -1, so a clock set back adds time to a
// countdown instead of wrapping round to a large value.
std::int64_t DividendSignedRemainder(std::int64_t dividend, std::int64_t divisor);

// Fields are 32-bit: sums computed wide are held at the int range.
int ClampToInt(std::int64_t value);

}  // namespace purrlens::ClockMath
