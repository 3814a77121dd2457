/*
 * Tests how the game finds its assets folder, using folder trees built under a temporary
 * directory. One test walks a table of existing folders and --assets options, checking the folder
 * chosen or the message when there is none; the other checks that the running binary's folder is
 * known.
 */
#include "app/assets_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "../support/temp_dir.hpp"
#include "app/game.hpp"

namespace purrlens {
namespace {

namespace fs = std::filesystem;

// A folder laid out as an install: prefix/games (the binary's folder) and, optionally,
// prefix/share/purrlens with the first scene in it; beside it a stand-in source tree.
class AssetsLookup : public ::testing::Test {
protected:
    void MakeAssets(const fs::path& folder) const {
        fs::create_directories(folder / "scenes");
        std::ofstream(folder / "scenes" / (std::string(Game::kFirstScene) + ".json")) << "{}";
    }

    // Declared first: members initialise in declaration order, and the paths below are built from
    // it.
    test::TempDir dir;
    const fs::path bin = dir / "prefix/games";
    const fs::path installed = dir / "prefix/share/purrlens";
    const fs::path source = dir / "source/assets";
    const fs::path given = dir / "given";
};

TEST_F(AssetsLookup, GivenThenInstalledThenSourceTreeAndOnlyAFolderWithTheFirstScene) {
    fs::create_directories(bin);
    fs::create_directories(given);  // a folder that exists but holds no game assets
    struct Case {
        const char* what;
        bool haveInstalled, haveSource, haveGiven;
        std::string option;
        std::optional<fs::path> found;
    };
    // An empty option stands for no --assets. The fourth case names a folder without assets while
    // an installed one exists, and still expects nothing found.
    const std::vector<Case> cases{
        {"installed first", true, true, false, "", installed},
        {"source tree for a build-tree run", false, true, false, "", source},
        {"--assets wins over both", true, true, true, given.string(), given},
        {"--assets without assets is not second-guessed", true, true, false, given.string(), std::nullopt},
        {"nothing anywhere", false, false, false, "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so each first clears what the last one made; `given` loses
        // only its scenes and stays an existing folder.
        for (const auto& folder : {installed, source}) fs::remove_all(folder);
        fs::remove_all(given / "scenes");
        if (c.haveInstalled) MakeAssets(installed);
        if (c.haveSource) MakeAssets(source);
        if (c.haveGiven) MakeAssets(given);
        const auto search = FindAssets(c.option, bin, source);
        EXPECT_EQ(search.found, c.found);
        if (!search.found) {
            // One line naming every folder tried and the way out.
            const auto line = search.Problem();
            EXPECT_EQ(line.find('\n'), std::string::npos);
            for (const auto& tried : search.tried)
                EXPECT_NE(line.find(tried.string()), std::string::npos) << line;
            EXPECT_NE(line.find("--assets"), std::string::npos) << line;
        }
    }
    // The last case left neither folder in place, yet both must be listed, in the order searched.
    EXPECT_EQ(FindAssets("", bin, source).tried, (std::vector<fs::path>{installed, source}));
}

TEST_F(AssetsLookup, TheRunningBinarysFolderIsKnown) {
    const auto folder = ExecutableDir();
    // Stops the test on an empty path, which would turn the next check into a lookup relative to
    // the working directory.
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(folder / "app_tests")) << folder;
}

}  // namespace
}  // namespace purrlens
