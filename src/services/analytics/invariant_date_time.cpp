/*
 * Turns ticks into fixed-layout text and back by plain digit handling. Parse walks one position
 * through the text, which Number and Expect move past whatever they accept, and hands the fields
 * to ToTicks without checking their ranges itself.
 */
#include "services/analytics/invariant_date_time.hpp"

#include <cstdio>

#include "engine/ticks.hpp"

namespace OrvaneAnalytics {
namespace {

// Reads 1 to `maxDigits` decimal digits.
bool Number(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    // Stops at maxDigits even when more digits follow: "123/" with a maximum of 2 reads 12, and
    // the next Expect fails on the 3.
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        out = out * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits >= minDigits;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string InvariantDateTime::Format(std::int64_t ticks) {
    // Negative ticks count as 0 and print as 01/01/0001 00:00:00.
    const auto dt = purrlens::FromTicks(ticks < 0 ? 0 : ticks);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", dt.month, dt.day, dt.year, dt.hour,
                  dt.minute, dt.second);
    return buffer;
}

std::optional<std::int64_t> InvariantDateTime::Parse(std::string_view text) {
    purrlens::DateTime dt;
    std::size_t pos = 0;
    // The first failure ends the chain; the final size test turns away trailing text.
    if (!Number(text, pos, 1, 2, dt.month) || !Expect(text, pos, '/') || !Number(text, pos, 1, 2, dt.day) ||
        !Expect(text, pos, '/') || !Number(text, pos, 4, 4, dt.year) || !Expect(text, pos, ' ') ||
        !Number(text, pos, 1, 2, dt.hour) || !Expect(text, pos, ':') || !Number(text, pos, 1, 2, dt.minute) ||
        !Expect(text, pos, ':') || !Number(text, pos, 1, 2, dt.second) || pos != text.size())
        return std::nullopt;
    return purrlens::ToTicks(dt);
}

}  // namespace OrvaneAnalytics
