/*
 * Converts between engine ticks and a fixed-width date text digit by digit, with no locale
 * involved, both directions using the same field order.
 */
#include "services/ads/invariant_date_time.hpp"

#include <cstdio>

#include "engine/ticks.hpp"

namespace OrvaneAds::Scripts::Additional {

std::string FormatInvariantDateTime(std::int64_t ticks) {
    const auto dt = purrlens::FromTicks(ticks);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", dt.month, dt.day, dt.year, dt.hour,
                  dt.minute, dt.second);
    return buffer;
}

std::optional<std::int64_t> ParseInvariantDateTime(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss
    constexpr std::string_view shape = "00/00/0000 00:00:00";
    // Equal lengths keep every index below in range, so the loop and number() need no bounds
    // checks.
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A '0' in the shape stands for any digit; every other character must match itself.
        if (shape[i] == '0' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t length) {
        int n = 0;
        for (std::size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    purrlens::DateTime dt;
    dt.month = number(0, 2);
    dt.day = number(3, 2);
    dt.year = number(6, 4);
    dt.hour = number(11, 2);
    dt.minute = number(14, 2);
    dt.second = number(17, 2);
    // Only the shape is checked by now: "13/45/2026 00:00:00" gets here as month 13, day 45.
    return purrlens::ToTicks(dt);
}

}  // namespace OrvaneAds::Scripts::Additional
