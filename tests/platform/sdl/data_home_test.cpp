/*
 * Checks, with a table of cases, how the game's data folder follows from two path strings: the
 * first when it is absolute, otherwise the second with .local/share added, and no folder when
 * neither is absolute.
 */
#include "platform/sdl/data_home.hpp"

#include <gtest/gtest.h>

namespace purrlens {
namespace {

TEST(GameDataFolder, FollowsTheXdgRulesForTheDataHome) {
    // An absolute xdgDataHome is enough by itself, so the last case expects a folder although home
    // is empty.
    const struct {
        const char* xdgDataHome;
        const char* home;
        std::optional<std::filesystem::path> folder;
    } kCases[] = {
        {"/data", "/home/ann", "/data/Purrlens/PurrlensPrank"},
        {"", "/home/ann", "/home/ann/.local/share/Purrlens/PurrlensPrank"},  // set but empty is unset
        {"relative/dir", "/home/ann", "/home/ann/.local/share/Purrlens/PurrlensPrank"},
        {"", "", std::nullopt},
        {"", "not/absolute", std::nullopt},
        {"/data", "", "/data/Purrlens/PurrlensPrank"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(GameDataFolder(c.xdgDataHome, c.home), c.folder)
            << "XDG_DATA_HOME=\"" << c.xdgDataHome << "\" HOME=\"" << c.home << "\"";
}

}  // namespace
}  // namespace purrlens
