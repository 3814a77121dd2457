#pragma once

#include <string>

namespace purrlens {

// Parts of the game that bring many libraries with them (OpenCV) are modules of their own, opened when first
// needed rather than before the first window. Installed, the binary is in <prefix>/games and the modules in
// <prefix>/lib/games/purrlens; in a build folder they are in <build>/lib/games/purrlens and the programs one
// or two folders down.
inline constexpr const char* kGameModuleFolders[] = {"../lib/games/purrlens", "../../lib/games/purrlens"};

// The address of `entry` in the module `file` (e.g. "purrlens-face-finder.so"), looked for in those
// folders beside the running binary; null, and why in `error`, when it cannot be opened. A module
// opened stays open for the rest of the run.
void* OpenGameModule(const std::string& file, const char* entry, std::string& error);

}  // namespace purrlens
