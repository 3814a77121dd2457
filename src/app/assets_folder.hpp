#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace purrlens {

// Where the game's assets are. An installed game keeps them beside its binary's folder
// (<prefix>/games/purrlens reads <prefix>/share/purrlens), so the whole tree can be moved; a run
// from the build tree falls back to the source tree it was built from; --assets overrides both.
struct AssetsSearch final {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> tried;  // in the order they were tried

    // One line naming every folder tried, for when none was found.
    std::string Problem() const;
};

// A folder holds the game's assets when the first scene is there.
bool HoldsAssets(const std::filesystem::path& folder);

// `given` (from --assets) when not empty, else the installed folder next to `executableDir`,
// else `sourceTree`.
AssetsSearch FindAssets(const std::string& given, const std::filesystem::path& executableDir,
                        const std::filesystem::path& sourceTree);

// The running binary's folder, or empty when it cannot be told.
std::filesystem::path ExecutableDir();

}  // namespace purrlens
