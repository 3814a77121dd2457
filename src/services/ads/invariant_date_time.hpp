#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAds::Scripts::Additional {

// The culture-independent general date and time the package stores: "MM/dd/yyyy HH:mm:ss"
// (20 December 2026 at 03:05:09 is "12/20/2026 03:05:09"), no fractions of a second.
std::string FormatInvariantDateTime(std::int64_t ticks);
// Strict: exactly that shape and a real calendar moment; anything else gives nothing.
std::optional<std::int64_t> ParseInvariantDateTime(std::string_view text);

}  // namespace OrvaneAds::Scripts::Additional
