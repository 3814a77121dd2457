#pragma once

#include <string>
#include <string_view>

namespace purrlens {

// A plain file name made from a display text (the localised "my_face"), so that the text can never
// name a path outside the data folder: separators, control and reserved characters are dropped,
// runs of dots become one, leading and trailing dots and spaces go, and the length is capped on a
// character boundary. When nothing usable is left, `fallback` is returned.
std::string SafeFileName(std::string_view text, std::string_view fallback);

}  // namespace purrlens
