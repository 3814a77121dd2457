// The packages' stored dates ("MM/dd/yyyy HH:mm:ss" text) are read back from the store: any text
// gives a moment or nothing, and a moment read back formats to a text that reads as the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/ads/invariant_date_time.hpp"
#include "services/analytics/invariant_date_time.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The advertising package's reader is strict, so a text it takes is exactly its own format.
    namespace ads = OrvaneAds::Scripts::Additional;
    if (const auto ticks = ads::ParseInvariantDateTime(text)) {
        if (*ticks < 0) std::abort();
        if (ads::FormatInvariantDateTime(*ticks) != text) std::abort();
    }

    // The analytics reader takes one-digit fields too; its format reads back as the same moment.
    using OrvaneAnalytics::InvariantDateTime;
    if (const auto ticks = InvariantDateTime::Parse(text)) {
        if (*ticks < InvariantDateTime::MinValue) std::abort();
        if (InvariantDateTime::Parse(InvariantDateTime::Format(*ticks)) != ticks) std::abort();
        // The two readers agree wherever the strict one answers.
        if (const auto strict = ads::ParseInvariantDateTime(text); strict && strict != ticks) std::abort();
    }
    return 0;
}
