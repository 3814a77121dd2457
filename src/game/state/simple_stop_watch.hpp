#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace purrlens {

class WallClock;

// Measures the wall-clock time between Start and Stop and keeps it as "HH:MM:SS.cc" text. The
// hours are those within a day; whole days are dropped.
class SimpleStopWatch final {
public:
    explicit SimpleStopWatch(const WallClock& clock) : _clock(clock) {}

    void Start();
    void Stop();

    // None before the first Stop.
    const std::optional<std::string>& ElapsedTime() const { return _elapsedTime; }
    void SetElapsedTime(std::string text) { _elapsedTime = std::move(text); }

    // The text for a span of ticks; a negative span gives each component its minus sign.
    static std::string Format(std::int64_t ticks);

private:
    const WallClock& _clock;
    std::int64_t mStartedDateTime = 0;  // ticks; a Stop without a Start counts from year 1
    std::optional<std::string> _elapsedTime;
};

}  // namespace purrlens
