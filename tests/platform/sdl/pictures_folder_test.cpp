/*
 * Checks where shared pictures go and what they are called there. The folder comes from an
 * environment passed in as plain strings, so the process's own variables play no part. The names
 * are checked against files that the test puts into a temporary folder.
 */
#include "platform/sdl/pictures_folder.hpp"

#include <gtest/gtest.h>

#include "../../support/temp_dir.hpp"

namespace purrlens {
namespace {

TEST(PicturesFolder, ResolvesInTheXdgOrder) {
    test::TempDir dir;
    const std::string home = dir.path().string();
    dir.Write("config/user-dirs.dirs",
              "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
              "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // The indent and the carriage return must not end up in the path.
    dir.Write(".config/user-dirs.dirs", "  XDG_PICTURES_DIR=\"/srv/photos\"\r\n");
    dir.Write("broken/user-dirs.dirs", "XDG_PICTURES_DIR=\"relative/path\"\n");

    struct Case {
        PicturesFolder::Environment env;
        std::optional<std::filesystem::path> expected;
    };
    // The home folder is the temporary folder itself, so an empty config setting leads to the
    // .config file written above.
    const std::string config = (dir.path() / "config").string();
    for (const Case& c : {
             Case{{"/data/pics", config, home}, "/data/pics"},  // the variable itself
             Case{{"", config, home}, dir.path() / "Bilder"},   // the user-dirs file
             Case{{"", "", home}, "/srv/photos"},               // ~/.config by default
             Case{{"", (dir.path() / "broken").string(), home}, dir.path() / "Pictures"},  // a bad entry
             Case{{"", (dir.path() / "none").string(), home}, dir.path() / "Pictures"},    // no file
             Case{{"relative", "", ""}, std::nullopt},                                     // nothing usable
             Case{{"", "", ""}, std::nullopt},
         }) {
        // A relative path is refused in the variable as well as in the file; without a home folder
        // there is then no result.
        EXPECT_EQ(PicturesFolder::Resolve(c.env), c.expected)
            << c.env.xdgPicturesDir << "|" << c.env.xdgConfigHome;
    }
}

TEST(PicturesFolder, FreeNamesNeverOverwriteAPicture) {
    test::TempDir dir;
    EXPECT_EQ(PicturesFolder::FreeName(dir.path(), "/data/my_cat.png"), dir.path() / "my_cat.png");
    // FreeName creates nothing, so the test takes each name itself before asking for the next.
    dir.Write("my_cat.png", "x");
    EXPECT_EQ(PicturesFolder::FreeName(dir.path(), "/data/my_cat.png"), dir.path() / "my_cat (2).png");
    dir.Write("my_cat (2).png", "x");
    EXPECT_EQ(PicturesFolder::FreeName(dir.path(), "/data/my_cat.png"), dir.path() / "my_cat (3).png");
    // A file saved without extension still holds a PNG.
    EXPECT_EQ(PicturesFolder::FreeName(dir.path(), "/data/My face"), dir.path() / "My face.png");
}

}  // namespace
}  // namespace purrlens
