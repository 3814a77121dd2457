#pragma once

#include "engine/components.hpp"

namespace purrlens {

class CanvasPainter;

// Something drawn above the object tree (a house advert, a banner strip). Overlays added later are
// on top and see taps first.
class CanvasOverlay {
public:
    virtual ~CanvasOverlay() = default;
    virtual void Draw(CanvasPainter& painter) = 0;
    // A tap at a canvas pixel; true when the overlay took it, so the game below does not get it.
    virtual bool Tap(Vec2 canvasPixel) {
        (void)canvasPixel;
        return false;
    }
};

}  // namespace purrlens
