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

// A module's table of calls: its entry takes the version the caller was built with and gives the
// table only when the module is of the same build. Null, and why in `error`, otherwise.
template <class Calls>
const Calls* OpenGameModuleCalls(const std::string& file, const char* entry, int version,
                                 std::string& error) {
    using Entry = const Calls* (*)(int);
    const auto open = reinterpret_cast<Entry>(OpenGameModule(file, entry, error));
    const Calls* calls = open ? open(version) : nullptr;
    if (open && !calls) error = "the module is not this build's";
    return calls;
}

}  // namespace purrlens
