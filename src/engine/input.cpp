/*
 * Swaps the input queued since the last frame into the state the game reads, and lets that state
 * be emptied early.
 */
#include "engine/input.hpp"

namespace purrlens {

void Input::BeginFrame() {
    _taps = std::move(_queuedTaps);
    // A moved-from container has unspecified contents, so each queue is cleared explicitly.
    _queuedTaps.clear();
    _namedTaps = std::move(_queuedNamedTaps);
    _queuedNamedTaps.clear();
    _scrolls = std::move(_queuedScrolls);
    _queuedScrolls.clear();
    _text = std::move(_queuedText);
    _queuedText.clear();
    _erases = _queuedErases;
    _queuedErases = 0;
    _pointerDowns = _queuedPointerDowns;
    _queuedPointerDowns = 0;
    _back = _queuedBack;
    _queuedBack = false;
    _textEntry = false;  // a text field open this frame asks again
}

void Input::Consume() {
    _taps.clear();
    _namedTaps.clear();
    _scrolls.clear();
    _text.clear();
    _erases = 0;
    _pointerDowns = 0;
    _back = false;
}

}  // namespace purrlens
