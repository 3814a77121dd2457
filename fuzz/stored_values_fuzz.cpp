// Stored values and command-line texts that the game parses: never a crash, and what parses
// must survive a round trip.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ticks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace purrlens;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto ticks = ParseTicks(text)) {
        if (ParseTicks(std::to_string(*ticks)) != ticks) std::abort();
        // Dates keep milliseconds, so a round trip drops only the ticks below one.
        if (*ticks >= 0 && *ticks < 3155378976000000000 &&
            ToTicks(FromTicks(*ticks)) != *ticks - *ticks % kTicksPerMillisecond)
            std::abort();
    }
    if (auto dt = ParseIsoDateTime(text))
        if (!ToTicks(*dt)) std::abort();
    return 0;
}
