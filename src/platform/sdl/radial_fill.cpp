/*
 * Builds the outline of a pie cut to a rectangle. Fan walks the boundary clockwise from the top
 * middle, adds each corner the sweep has passed, and closes with the point where the end ray meets
 * an edge.
 */
#include "platform/sdl/radial_fill.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace purrlens {
namespace {

// Where a ray from the centre at `angle` (clockwise from up) leaves the rectangle.
Vec2 Boundary(float hw, float hh, float angle) {
    const float dx = std::sin(angle), dy = -std::cos(angle);
    float t = std::numeric_limits<float>::max();
    // A ray nearly parallel to an edge pair skips that pair, avoiding a division by almost zero;
    // sine and cosine are never both that small.
    if (std::abs(dx) > 1e-6f) t = std::min(t, hw / std::abs(dx));
    if (std::abs(dy) > 1e-6f) t = std::min(t, hh / std::abs(dy));
    return {hw + dx * t, hh + dy * t};
}

}  // namespace

std::vector<Vec2> RadialFill::Fan(float width, float height, float amount) {
    std::vector<Vec2> fan;
    // Written as a negation so that NaN also gives an empty fan.
    if (!(amount > 0) || width <= 0 || height <= 0) return fan;
    amount = std::min(amount, 1.0f);
    const float hw = width / 2, hh = height / 2;
    const float end = amount * 2 * std::numbers::pi_v<float>;
    const float corner = std::atan2(hw, hh);  // angle of the top-right corner
    const float corners[] = {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                             2 * std::numbers::pi_v<float> - corner};
    const Vec2 cornerPoints[] = {{width, 0}, {width, height}, {0, height}, {0, 0}};

    fan.push_back({hw, hh});
    fan.push_back({hw, 0});
    // For a square at amount 0.25 the end angle is 90 degrees, so only the 45-degree corner is
    // added and the last point is the middle of the right edge.
    for (int i = 0; i < 4; ++i)
        if (corners[i] < end) fan.push_back(cornerPoints[i]);
    fan.push_back(amount >= 1 ? Vec2{hw, 0} : Boundary(hw, hh, end));
    return fan;
}

}  // namespace purrlens
