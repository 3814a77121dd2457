/*
 * Reads the system clock as local calendar fields plus milliseconds and turns them into ticks
 * through ToTicks.
 */
#include "engine/wall_clock.hpp"

#include <chrono>
#include <ctime>

namespace purrlens {

std::int64_t SystemWallClock::NowTicks() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // tm counts years from 1900 and months from 0. A leap second, 60, is held at 59 because
    // ToTicks would refuse it.
    DateTime dt{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec,
                static_cast<int>(ms)};
    return ToTicks(dt).value_or(0);
}

}  // namespace purrlens
