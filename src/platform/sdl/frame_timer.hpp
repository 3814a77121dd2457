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
    // How long the window's loop sleeps before a frame. Without vertical sync, the rest of the
    // frame. With it the present already waits for the display, so a 60 Hz one never leaves more
    // than a little jitter; a wait longer than kVsyncSlack means the vertical sync does not wait
    // (a software GL on a virtual display) or the display runs faster, and the loop is capped.
    static constexpr double kVsyncSlack = 0.004;
    double PaceWait(bool vsync) const;

    static double SteadySeconds();

private:
    double _frame;
    Clock _clock;
    double _last = -1;
};

}  // namespace purrlens
