#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAnalytics {

// The culture-independent date and time the package stores, "MM/dd/yyyy HH:mm:ss" on a 24-hour
// clock ("12/20/2026 03:05:09"); fractions of a second are dropped.
class InvariantDateTime final {
public:
    // 01/01/0001 00:00:00: what an absent key reads as, and what "no target" is stored as.
    static constexpr std::int64_t MinValue = 0;

    static std::string Format(std::int64_t ticks);
    // Accepts one- or two-digit month, day and time fields and a four-digit year, each a real
    // calendar moment; anything else gives nothing.
    static std::optional<std::int64_t> Parse(std::string_view text);
};

}  // namespace OrvaneAnalytics
