/*
 * Keeps one message with its start time and works out its opacity from the time passed in, so
 * nothing has to tick between frames.
 */
#include "platform/sdl/toast_queue.hpp"

#include <algorithm>

namespace purrlens {

void ToastQueue::Show(std::string text, double now) {
    _last = std::move(text);
    _shownAt = now;
}

std::optional<ToastQueue::Visible> ToastQueue::At(double now) const {
    if (!_last || _last->empty()) return std::nullopt;
    const double age = now - _shownAt;
    if (age < 0 || age >= kDuration) return std::nullopt;
    // The lower ramp wins: age 0.075 gives 0.5 fading in, age 1.75 gives 0.5 fading out.
    const double in = age / kFadeIn, out = (kDuration - age) / kFadeOut;
    return Visible{*_last, static_cast<float>(std::clamp(std::min(in, out), 0.0, 1.0))};
}

}  // namespace purrlens
