#pragma once

#include <cstdint>

#include "engine/wall_clock.hpp"

namespace OrvaneAnalytics {

// UTC as seen through the engine's local wall clock: the local reading less the machine's UTC
// offset at that moment. Following the engine's clock (rather than the system's) keeps virtual
// clocks in scripted runs meaningful for the UTC retention window too.
class LocalToUtcClock final : public purrlens::WallClock {
public:
    explicit LocalToUtcClock(const purrlens::WallClock& local) : _local(local) {}
    std::int64_t NowTicks() const override { return ToUtc(_local.NowTicks()); }

    // Local ticks to UTC ticks by the machine's time zone rules; unchanged when they cannot say.
    static std::int64_t ToUtc(std::int64_t localTicks);

private:
    const purrlens::WallClock& _local;
};

}  // namespace OrvaneAnalytics
