/*
 * Measures game time between frames and the sleep that holds the target rate. Tick stores the
 * clock reading the waits are counted from; a negative one means no tick yet.
 */
#include "platform/sdl/frame_timer.hpp"

#include <algorithm>

namespace purrlens {

FrameTimer::FrameTimer(double targetFps, Clock clock)
    : _frame(targetFps > 0 ? 1.0 / targetFps : 1.0 / 60), _clock(std::move(clock)) {}

double FrameTimer::SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float FrameTimer::Tick() {
    const double now = _clock();
    const double step = _last < 0 ? _frame : std::clamp(now - _last, 0.0, kMaxStep);
    _last = now;
    return static_cast<float>(step);
}

double FrameTimer::Remaining() const {
    if (_last < 0) return 0;
    return std::max(0.0, _last + _frame - _clock());
}

double FrameTimer::PaceWait(bool vsync) const {
    // With vertical sync a 3 ms remainder returns 0, while a 10 ms one is slept.
    const double wait = Remaining();
    return !vsync || wait > kVsyncSlack ? wait : 0;
}

}  // namespace purrlens
