#pragma once

#include <cstdint>

#include "engine/ticks.hpp"

namespace purrlens {

// Local wall-clock time, in ticks. Separate from game time, which only the frame loop advances.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t NowTicks() const = 0;
    DateTime Now() const { return FromTicks(NowTicks()); }
};

// The machine's local time.
class SystemWallClock final : public WallClock {
public:
    std::int64_t NowTicks() const override;
};

// A clock that moves only when told to: the headless back end and tests.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(std::int64_t ticks = 0) : _ticks(ticks) {}
    std::int64_t NowTicks() const override { return _ticks; }
    void Set(std::int64_t ticks) { _ticks = ticks; }
    void Advance(std::int64_t ticks) { _ticks += ticks; }
    void AdvanceSeconds(double seconds) { _ticks += static_cast<std::int64_t>(seconds * kTicksPerSecond); }

private:
    std::int64_t _ticks;
};

}  // namespace purrlens
