/*
 * Turns the wall-clock ticks between a start and a stop into clock text: Stop subtracts the stamp
 * that Start left, and Format splits the difference by division and remainder.
 */
#include "game/state/simple_stop_watch.hpp"

#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "game/state/clock_math.hpp"

namespace purrlens {
namespace {

// At least two digits, the sign in front: 5 -> "05", -5 -> "-05".
std::string TwoDigits(std::int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

}  // namespace

void SimpleStopWatch::Start() {
    mStartedDateTime = _clock.NowTicks();
}

void SimpleStopWatch::Stop() {
    // The stamp stays as it is, so a second Stop measures from the same Start and replaces the
    // text.
    _elapsedTime = Format(ClockMath::ElapsedTicks(_clock.NowTicks(), mStartedDateTime));
}

std::string SimpleStopWatch::Format(std::int64_t ticks) {
    // Components truncate toward zero, so each keeps the span's sign.
    const std::int64_t hours = ticks / kTicksPerHour % 24;
    const std::int64_t minutes = ticks / kTicksPerMinute % 60;
    const std::int64_t seconds = ticks / kTicksPerSecond % 60;
    // Milliseconds within the second, cut down to hundredths: 1239 ms gives 239, then 23.
    const std::int64_t centis = ticks / kTicksPerMillisecond % 1000 / 10;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds) + "." + TwoDigits(centis);
}

}  // namespace purrlens
