#pragma once

#include <optional>
#include <string>

namespace purrlens {

// The toast on screen: shown for about two seconds, fading in and out. A new toast replaces the
// one showing, so repeated taps never pile up a queue of stale messages.
class ToastQueue final {
public:
    static constexpr double kDuration = 2.0;
    static constexpr double kFadeIn = 0.15;
    static constexpr double kFadeOut = 0.5;

    struct Visible {
        std::string text;
        float alpha = 1;
    };

    void Show(std::string text, double now);
    // What is on screen at `now` (seconds on any steady clock), if anything.
    std::optional<Visible> At(double now) const;
    const std::optional<std::string>& Last() const { return _last; }

private:
    std::optional<std::string> _last;
    double _shownAt = 0;
};

}  // namespace purrlens
