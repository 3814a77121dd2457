#pragma once

#include <string>
#include <vector>

#include "engine/components.hpp"

namespace purrlens {

// Input of one frame. The back end queues what happened since the last frame; BeginFrame makes
// it this frame's state. Tap points are canvas pixels, origin top left, y down (720 x 1280).
class Input final {
public:
    // A wheel turn or a drag over a point: `amount` canvas pixels the content under it travels
    // towards its end (a finger dragged up by 10 gives 10).
    struct Scroll {
        Vec2 at;
        float amount = 0;
    };

    void QueueTap(Vec2 canvasPixel) {
        _queuedTaps.push_back(canvasPixel);
        ++_queuedPointerDowns;
    }
    void QueueTapOn(std::string objectPath) {
        _queuedNamedTaps.push_back(std::move(objectPath));
        ++_queuedPointerDowns;
    }
    // A pointer that went down without a tap (a drag start, a second finger).
    void QueuePointerDown(int fingers = 1) { _queuedPointerDowns += fingers; }
    void QueueBack() { _queuedBack = true; }
    void QueueScroll(Vec2 canvasPixel, float amount) { _queuedScrolls.push_back({canvasPixel, amount}); }
    // Text entry, while a screen asks for it: committed text (UTF-8), erased characters, and the
    // input method's text still being composed (shown, not yet typed).
    void QueueText(const std::string& utf8) { _queuedText += utf8; }
    void QueueErase() { ++_queuedErases; }
    void SetComposition(std::string utf8) { _composition = std::move(utf8); }

    void BeginFrame();
    // Takes this frame's taps, pointer downs, scrolls, typing and back key away from the game.
    void Consume();

    bool BackDown() const { return _back; }
    // The primary pointer went down in this frame (several fingers at once count once).
    bool PrimaryPointerDown() const { return _pointerDowns > 0; }
    int PointerDowns() const { return _pointerDowns; }
    const std::vector<Vec2>& Taps() const { return _taps; }
    const std::vector<std::string>& NamedTaps() const { return _namedTaps; }
    const std::vector<Scroll>& Scrolls() const { return _scrolls; }
    const std::string& TypedText() const { return _text; }
    int Erases() const { return _erases; }
    const std::string& Composition() const { return _composition; }

    // A text field asks for text entry in every frame it is open, saying where it is; the back end
    // turns the keyboard's text input on and off to match the last frame, and places the input
    // method's candidate box by the field.
    void WantTextEntry(const PixelRect& field) {
        _textEntry = true;
        _textField = field;
    }
    bool TextEntryWanted() const { return _textEntry; }
    const PixelRect& TextEntryField() const { return _textField; }

private:
    std::vector<Vec2> _queuedTaps, _taps;
    std::vector<std::string> _queuedNamedTaps, _namedTaps;
    std::vector<Scroll> _queuedScrolls, _scrolls;
    std::string _queuedText, _text, _composition;
    int _queuedErases = 0, _erases = 0;
    int _queuedPointerDowns = 0, _pointerDowns = 0;
    bool _queuedBack = false, _back = false;
    bool _textEntry = false;
    PixelRect _textField;
};

}  // namespace purrlens
