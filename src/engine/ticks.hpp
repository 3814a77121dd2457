#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace purrlens {

// Time stamps are local wall-clock times counted in ticks of 100 ns from 0001-01-01 00:00:00.
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    bool operator==(const DateTime&) const = default;
};

// Proleptic Gregorian calendar, year 1 to 9999; out-of-range fields give nullopt.
std::optional<std::int64_t> ToTicks(const DateTime& dt);
DateTime FromTicks(std::int64_t ticks);

// Strict decimal tick text as stored: optional '-', digits only, fits in 64 bits.
std::optional<std::int64_t> ParseTicks(std::string_view text);

// "YYYY-MM-DDTHH:MM:SS", as the command line takes the start clock.
std::optional<DateTime> ParseIsoDateTime(std::string_view text);

}  // namespace purrlens
