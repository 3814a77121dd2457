#pragma once

#include <vector>

#include "engine/components.hpp"

namespace purrlens {

// The visible part of a radially filled image: a pie from the centre, starting straight up and
// running clockwise for `amount` of a full turn, cut to the rectangle.
class RadialFill final {
public:
    // A fan in rectangle coordinates (origin top left, y down): the centre first, then the boundary
    // points in clockwise order. Triangles are (centre, p[i], p[i+1]). Empty for amount <= 0.
    static std::vector<Vec2> Fan(float width, float height, float amount);
};

}  // namespace purrlens
