/*
 * Converts between calendar fields, tick counts and their text forms. ToTicks checks the fields,
 * counts whole days with DaysFromCivil and adds the time of day; FromTicks splits a tick count
 * into days and a remainder and hands the days to CivilFromDays. The parsers accept a string only
 * when the whole of it fits the format, and ParseIsoDateTime leaves its range checks to ToTicks.
 */
#include "engine/ticks.hpp"

#include <charconv>
#include <cstdio>

namespace purrlens {
namespace {

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table; ToTicks checks it first.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 0001-01-01 (the well-known civil-from-days arithmetic, shifted to year 1).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    // 0001-01-01 becomes year 0 with day-of-year 306, and taking off kDaysTo0001 gives day 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    constexpr std::int64_t kDaysTo0001 = 306;  // from 0000-03-01 to 0001-01-01
    return era * 146097 + doe - kDaysTo0001;
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    // Undoes the shift in DaysFromCivil: day 0 becomes 306, which gives mp 10 and so 1 January of
    // year 1.
    days += 306;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // Takes out the leap days passed so far in the 400-year era, so that dividing by 365 gives the
    // year exactly.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

std::optional<std::int64_t> ToTicks(const DateTime& dt) {
    if (dt.year < 1 || dt.year > 9999 || dt.month < 1 || dt.month > 12) return std::nullopt;
    if (dt.day < 1 || dt.day > DaysInMonth(dt.year, dt.month)) return std::nullopt;
    if (dt.hour < 0 || dt.hour > 23 || dt.minute < 0 || dt.minute > 59 || dt.second < 0 || dt.second > 59)
        return std::nullopt;
    if (dt.millisecond < 0 || dt.millisecond > 999) return std::nullopt;
    // Year 9999 gives about 3.16e18 ticks, which still fits in 64 bits.
    return DaysFromCivil(dt.year, dt.month, dt.day) * kTicksPerDay + dt.hour * kTicksPerHour +
           dt.minute * kTicksPerMinute + dt.second * kTicksPerSecond + dt.millisecond * kTicksPerMillisecond;
}

DateTime FromTicks(std::int64_t ticks) {
    std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    // Division rounds toward zero, so a negative count needs a day borrowed: -1 tick becomes day
    // -1 with the last tick of that day as remainder.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    DateTime dt;
    CivilFromDays(days, dt.year, dt.month, dt.day);
    dt.hour = static_cast<int>(rest / kTicksPerHour);
    dt.minute = static_cast<int>(rest % kTicksPerHour / kTicksPerMinute);
    dt.second = static_cast<int>(rest % kTicksPerMinute / kTicksPerSecond);
    dt.millisecond = static_cast<int>(rest % kTicksPerSecond / kTicksPerMillisecond);
    return dt;
}

std::optional<std::int64_t> ParseTicks(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Fails on overflow and on trailing characters, so "12x" is refused rather than read as 12.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<DateTime> ParseIsoDateTime(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    auto field = [&](std::size_t pos, std::size_t len, int& out) {
        auto [ptr, ec] = std::from_chars(text.data() + pos, text.data() + pos + len, out);
        // The number must fill its field, so "1 " is no month.
        return ec == std::errc() && ptr == text.data() + pos + len;
    };
    DateTime dt;
    if (!field(0, 4, dt.year) || !field(5, 2, dt.month) || !field(8, 2, dt.day) || !field(11, 2, dt.hour) ||
        !field(14, 2, dt.minute) || !field(17, 2, dt.second))
        return std::nullopt;
    // The result is used only as a range check; it turns down dates such as 30 February.
    if (!ToTicks(dt)) return std::nullopt;
    return dt;
}

}  // namespace purrlens
