#include "engine/input.hpp"

namespace purrlens {

void Input::BeginFrame() {
    _taps = std::move(_queuedTaps);
    _queuedTaps.clear();
    _namedTaps = std::move(_queuedNamedTaps);
    _queuedNamedTaps.clear();
    _pointerDowns = _queuedPointerDowns;
    _queuedPointerDowns = 0;
    _back = _queuedBack;
    _queuedBack = false;
}

}  // namespace purrlens
