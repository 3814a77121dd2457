#pragma once

#include <functional>

namespace purrlens {

// The browser build: called on the page's thread when the scan screen's camera was refused
// (`refused`) or there is none, so the game can say how to allow it.
void OnPageCameraOff(std::function<void(bool refused)> notice);

}  // namespace purrlens
