#pragma once

#include <string>
#include <utility>
#include <vector>

namespace purrlens {

// Event parameters as the text-only clients (Flurry, MyTracker) take them, in order.
using TextMap = std::vector<std::pair<std::string, std::string>>;

}  // namespace purrlens
