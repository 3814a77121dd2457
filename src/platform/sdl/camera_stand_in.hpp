#pragma once

#include "platform/sdl/canvas_painter.hpp"

namespace purrlens {

// What the camera preview shows on a machine without a camera: a smiling player in a cat-ear
// headband (sprites from the art generator) who sways and blinks in a pastel room, under faint scan
// lines, so the scan screen still reads as a live camera view.
class CameraStandIn final {
public:
    static void Draw(CanvasPainter& painter, const CanvasRect& rect, float alpha);
    // Where the player's face is drawn in `rect` at the painter's time `now`: the head, as a face
    // detector would frame it, so the scan frame can follow it.
    static CanvasRect Face(const CanvasRect& rect, double now);
};

}  // namespace purrlens
