#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace purrlens {

// Where the desktop game keeps its data: <data home>/Purrlens/PurrlensPrank, the data home being
// XDG_DATA_HOME, else ~/.local/share. An empty or relative XDG_DATA_HOME counts as unset, as the
// XDG rules say (SDL's own lookup would take an empty one as "/"). Empty when no home is known.
std::optional<std::filesystem::path> GameDataFolder(std::string_view xdgDataHome, std::string_view home);

}  // namespace purrlens
