#pragma once

#include <string>
#include <string_view>

#include "engine/ticks.hpp"

namespace purrlens {

// A plain file name made from a display text (the localised "my_face"), so that the text can never
// name a path outside the data folder: separators, control and reserved characters are dropped,
// runs of dots become one, leading and trailing dots and spaces go, and the length is capped on a
// character boundary. When nothing usable is left, `fallback` is returned.
std::string SafeFileName(std::string_view text, std::string_view fallback);
// The name a saved picture gets in the pictures folder: the title and the moment, so that each
// save keeps its own ("I'm a kitty 2026-03-01 10.00.05.png").
std::string SavedPictureName(std::string_view title, const DateTime& at);

}  // namespace purrlens
