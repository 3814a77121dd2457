/*
 * Fits the canvas into the part of the drawable the insets leave free, then maps positions both
 * ways through the result. Resize has to run first: it stores the viewport and the
 * points-to-pixels ratios that ToCanvas and ToWindow share. While the viewport is empty, both
 * mappings give an empty result.
 */
#include "platform/sdl/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace purrlens {

void Letterbox::Resize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // Cleared before the size check, so a window without area leaves an empty viewport and not the
    // previous one.
    _viewport = {};
    if (windowWidth <= 0 || windowHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return;
    _pointsToPixelsX = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
    _pointsToPixelsY = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
    const auto side = [](float points, float toPixels) {
        return std::isfinite(points) && points > 0 ? static_cast<int>(std::lround(points * toPixels)) : 0;
    };
    // The area clear of the insets, never less than one pixel.
    const int left = std::min(side(_insets.left, _pointsToPixelsX), drawableWidth - 1);
    const int top = std::min(side(_insets.top, _pointsToPixelsY), drawableHeight - 1);
    const int areaWidth = std::max(1, drawableWidth - left - side(_insets.right, _pointsToPixelsX));
    const int areaHeight = std::max(1, drawableHeight - top - side(_insets.bottom, _pointsToPixelsY));
    // The tighter side decides. A 100 x 200 canvas in a free area of 300 x 400 gets min(3, 2) = 2,
    // so it becomes 200 x 400 with 50 pixels free on the left and right.
    const float scale = std::min(areaWidth / _canvasWidth, areaHeight / _canvasHeight);
    // Rounded so that a window of the canvas's own aspect has no one-pixel bar.
    const int width = std::clamp(static_cast<int>(std::lround(_canvasWidth * scale)), 1, areaWidth);
    const int height = std::clamp(static_cast<int>(std::lround(_canvasHeight * scale)), 1, areaHeight);
    _viewport = {left + (areaWidth - width) / 2, top + (areaHeight - height) / 2, width, height};
}

std::optional<Vec2> Letterbox::ToCanvas(float windowX, float windowY) const {
    if (_viewport.width <= 0 || _viewport.height <= 0) return std::nullopt;
    const float px = windowX * _pointsToPixelsX - static_cast<float>(_viewport.x);
    const float py = windowY * _pointsToPixelsY - static_cast<float>(_viewport.y);
    // The right and bottom edges are outside: in a viewport 200 wide, px = 200 is already over the
    // bar.
    if (px < 0 || py < 0 || px >= static_cast<float>(_viewport.width) ||
        py >= static_cast<float>(_viewport.height))
        return std::nullopt;
    return Vec2{px * _canvasWidth / static_cast<float>(_viewport.width),
                py * _canvasHeight / static_cast<float>(_viewport.height)};
}

PixelRect Letterbox::ToWindow(const PixelRect& canvas) const {
    if (_viewport.width <= 0 || _viewport.height <= 0) return {};
    const float toPixelsX = static_cast<float>(_viewport.width) / _canvasWidth;
    const float toPixelsY = static_cast<float>(_viewport.height) / _canvasHeight;
    const auto x = [&](float c) {
        return (static_cast<float>(_viewport.x) + c * toPixelsX) / _pointsToPixelsX;
    };
    const auto y = [&](float c) {
        return (static_cast<float>(_viewport.y) + c * toPixelsY) / _pointsToPixelsY;
    };
    // The edges are rounded, not the size, so rectangles that touch on the canvas still touch in
    // the window. At 1.5 points per canvas pixel, 1 to 2 becomes 2 to 3 and 2 to 3 becomes 3 to 5.
    const auto left = std::lround(x(static_cast<float>(canvas.x)));
    const auto top = std::lround(y(static_cast<float>(canvas.y)));
    return {static_cast<int>(left), static_cast<int>(top),
            static_cast<int>(std::lround(x(static_cast<float>(canvas.x + canvas.width))) - left),
            static_cast<int>(std::lround(y(static_cast<float>(canvas.y + canvas.height))) - top)};
}

}  // namespace purrlens
