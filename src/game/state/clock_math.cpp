#include "game/state/clock_math.hpp"

#include <limits>

#include "engine/ticks.hpp"

namespace purrlens::ClockMath {
namespace {

std::int64_t Whole(std::int64_t ticks, std::int64_t ticksPerUnit) {
    // Whole units of a 64-bit span are far inside the 64-bit range, so the cast back is safe.
    return static_cast<std::int64_t>(static_cast<double>(ticks) / static_cast<double>(ticksPerUnit));
}

}  // namespace

std::int64_t ElapsedTicks(std::int64_t now, std::int64_t stamp) {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(now, stamp, &result))
        return stamp < 0 ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
    return result;
}

std::int64_t WholeMinutes(std::int64_t ticks) {
    return Whole(ticks, kTicksPerMinute);
}
std::int64_t WholeHours(std::int64_t ticks) {
    return Whole(ticks, kTicksPerHour);
}
std::int64_t WholeDays(std::int64_t ticks) {
    return Whole(ticks, kTicksPerDay);
}

std::int64_t DividendSignedRemainder(std::int64_t dividend, std::int64_t divisor) {
    if (divisor == 0) return 0;
    if (divisor == -1) return 0;  // INT64_MIN % -1 is undefined
    return dividend % divisor;    // C++ truncates toward zero: the remainder keeps the dividend's sign
}

int ClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace purrlens::ClockMath
