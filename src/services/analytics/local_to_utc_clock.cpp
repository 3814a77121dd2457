/*
 * Converts local ticks to UTC by letting mktime apply the machine's time zone rules, then shifting
 * the input by the difference found.
 */
#include "services/analytics/local_to_utc_clock.hpp"

#include <ctime>

#include "engine/ticks.hpp"

namespace OrvaneAnalytics {
namespace {

// 1970-01-01 in ticks from 0001-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

}  // namespace

std::int64_t LocalToUtcClock::ToUtc(std::int64_t localTicks) {
    const auto dt = purrlens::FromTicks(localTicks);
    std::tm local{};
    // tm counts years from 1900 and months from 0.
    local.tm_year = dt.year - 1900;
    local.tm_mon = dt.month - 1;
    local.tm_mday = dt.day;
    local.tm_hour = dt.hour;
    local.tm_min = dt.minute;
    local.tm_sec = dt.second;
    // A negative value lets mktime work out whether daylight saving applies.
    local.tm_isdst = -1;
    const std::time_t utcSeconds = std::mktime(&local);
    if (utcSeconds == static_cast<std::time_t>(-1)) return localTicks;
    const std::int64_t wholeSecondsLocal = localTicks - localTicks % purrlens::kTicksPerSecond;
    const std::int64_t wholeSecondsUtc =
        static_cast<std::int64_t>(utcSeconds) * purrlens::kTicksPerSecond + kUnixEpochTicks;
    // Shifting the input keeps its fraction of a second, which mktime cannot carry.
    return localTicks + (wholeSecondsUtc - wholeSecondsLocal);
}

}  // namespace OrvaneAnalytics
