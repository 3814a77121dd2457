#pragma once

#include <iosfwd>
#include <string>

#include "app/game.hpp"
#include "engine/wall_clock.hpp"

namespace purrlens {

// The desktop game in a window; returns the process exit status.
int RunWindowed(GameOptions options, const std::string& dataDir, const std::string& language);
// The script driver on the SDL back end drawing offscreen.
int RunOffscreenScript(GameOptions options, const std::string& language, ManualWallClock& clock, std::istream& in);

}  // namespace purrlens
