#pragma once

#include <optional>

#include "engine/components.hpp"

namespace purrlens {

// Where the fixed portrait canvas sits inside a window of any shape: scaled to fit, centred, with
// bars on the free sides. Window points and drawable pixels differ on high-DPI screens, so
// pointer positions (points) are scaled to pixels first. A phone's notch and rounded corners are
// insets the canvas keeps clear of; the bars still reach under them.
class Letterbox final {
public:
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Viewport&) const = default;
    };

    // In window points.
    struct Insets {
        float top = 0, right = 0, bottom = 0, left = 0;
        bool operator==(const Insets&) const = default;
    };

    Letterbox(float canvasWidth, float canvasHeight)
        : _canvasWidth(canvasWidth), _canvasHeight(canvasHeight) {}

    // windowPoints: the window's size in points; drawablePixels: the renderer's output in pixels.
    void Resize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Takes effect at the next Resize; negative or non-finite sides count as none.
    void SetInsets(const Insets& insets) { _insets = insets; }

    // The canvas's rectangle in drawable pixels.
    const Viewport& viewport() const { return _viewport; }
    // A pointer position in window points as a canvas pixel (origin top left, y down); empty over
    // the bars or when the window has no area.
    std::optional<Vec2> ToCanvas(float windowX, float windowY) const;
    // A canvas rectangle in window points (what the input method is placed by), rounded.
    PixelRect ToWindow(const PixelRect& canvas) const;

private:
    float _canvasWidth, _canvasHeight;
    float _pointsToPixelsX = 1, _pointsToPixelsY = 1;
    Insets _insets;
    Viewport _viewport;
};

}  // namespace purrlens
