#pragma once

#include <string>
#include <vector>

#include "engine/components.hpp"

namespace purrlens {

// Input of one frame. The back end queues what happened since the last frame; BeginFrame makes
// it this frame's state. Tap points are canvas pixels, origin top left, y down (720 x 1280).
class Input final {
public:
    void QueueTap(Vec2 canvasPixel) { _queuedTaps.push_back(canvasPixel); ++_queuedPointerDowns; }
    void QueueTapOn(std::string objectPath) { _queuedNamedTaps.push_back(std::move(objectPath)); ++_queuedPointerDowns; }
    // A pointer that went down without a tap (a drag start, a second finger).
    void QueuePointerDown(int fingers = 1) { _queuedPointerDowns += fingers; }
    void QueueBack() { _queuedBack = true; }

    void BeginFrame();

    bool BackDown() const { return _back; }
    // The primary pointer went down in this frame (several fingers at once count once).
    bool PrimaryPointerDown() const { return _pointerDowns > 0; }
    int PointerDowns() const { return _pointerDowns; }
    const std::vector<Vec2>& Taps() const { return _taps; }
    const std::vector<std::string>& NamedTaps() const { return _namedTaps; }

private:
    std::vector<Vec2> _queuedTaps, _taps;
    std::vector<std::string> _queuedNamedTaps, _namedTaps;
    int _queuedPointerDowns = 0, _pointerDowns = 0;
    bool _queuedBack = false, _back = false;
};

}  // namespace purrlens
