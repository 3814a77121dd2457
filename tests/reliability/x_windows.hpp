#pragma once
// A player's hand on a virtual X display, for the tests that start the windowed game on one. Kept
// apart so Xlib's macros (None, True, Status...) stay out of the test files.
#include <string>

namespace purrlens::test {

// Presses and releases Return in every top-level window titled `title` that has no window class:
// SDL's message boxes set none, the game's own window does. Returns how many boxes it answered.
int AnswerMessageBoxes(const std::string& display, const std::string& title);

}  // namespace purrlens::test
