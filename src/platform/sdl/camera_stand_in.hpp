#pragma once

#include "platform/sdl/canvas_painter.hpp"

namespace purrlens {

// What the camera preview shows on a machine without a camera: a soft face silhouette drifting
// slowly, with scan lines, so the scan screen still reads as a camera view.
class CameraStandIn final {
public:
    static void Draw(CanvasPainter& painter, const CanvasRect& rect, float alpha);
};

}  // namespace purrlens
