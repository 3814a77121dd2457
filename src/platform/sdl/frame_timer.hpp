#pragma once

#include <chrono>
#include <functional>

namespace purrlens {

// Frame timing for the window's loop: the game seconds of each frame, measured on a steady
// clock, clamped so a stall (a dragged window, a debugger) never becomes one huge step.
class FrameTimer final {
public:
    using Clock = std::function<double()>;  // seconds on a steady clock
    static constexpr double kMaxStep = 0.1;

    explicit FrameTimer(double targetFps = 60, Clock clock = SteadySeconds);

    // Seconds since the previous call; the first call gives one target frame.
    float Tick();
    // Seconds to wait before the next frame to hold the target rate (0 when late). A loop without
    // vertical sync sleeps this long.
    double Remaining() const;

    static double SteadySeconds();

private:
    double _frame;
    Clock _clock;
    double _last = -1;
};

}  // namespace purrlens
