#include "game/screens/safe_file_name.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace purrlens {
namespace {

struct Case {
    const char* text;
    const char* expected;
};

class SafeFileNameTest : public ::testing::TestWithParam<Case> {};

TEST_P(SafeFileNameTest, GivesAPlainNameInsideTheFolder) {
    const auto& c = GetParam();
    const std::string name = SafeFileName(c.text, "my_face");
    EXPECT_EQ(name, c.expected);
    // Whatever came in, the result names a file directly inside the folder.
    const std::filesystem::path folder = "/data/app";
    const auto joined = (folder / name).lexically_normal();
    EXPECT_EQ(joined.parent_path(), folder) << name;
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find('\\'), std::string::npos);
    EXPECT_EQ(name.find(".."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SafeFileNameTest,
    ::testing::Values(Case{"I'm a KITTY", "I'm a KITTY"},     // the English text keeps its apostrophe
                      Case{"Я котик", "Я котик"},             // Cyrillic is kept whole
                      Case{"../../etc/passwd", "etcpasswd"},  // climbing out is not possible
                      Case{"..", "my_face"}, Case{".", "my_face"}, Case{"", "my_face"},
                      Case{"   ", "my_face"}, Case{"/", "my_face"},
                      Case{"a/b\\c", "abc"},                 // both separators go
                      Case{"cat..png", "cat.png"},           // runs of dots shrink to one
                      Case{".hidden", "hidden"},             // no hidden files
                      Case{"name. ", "name"},                // no trailing dot or space
                      Case{"tab\there\nnew", "tabherenew"},  // control characters go
                      Case{"a:b*c?d\"e<f>g|h", "abcdefgh"},  // reserved characters go
                      Case{"C:\\Windows\\x", "CWindowsx"}));

TEST(SavedPictureName, TheTitleAndTheMomentMakeOneNamePerSecond) {
    const DateTime at{2026, 3, 1, 10, 0, 5};
    struct NameCase {
        const char* title;
        const char* name;
    };
    for (const auto& c : {NameCase{"I'm a kitty", "I'm a kitty 2026-03-01 10.00.05.png"},
                          NameCase{"Я котик", "Я котик 2026-03-01 10.00.05.png"},
                          NameCase{"../..", "my_face 2026-03-01 10.00.05.png"},
                          NameCase{"a/b", "ab 2026-03-01 10.00.05.png"}})
        EXPECT_EQ(SavedPictureName(c.title, at), c.name) << c.title;
    EXPECT_NE(SavedPictureName("x", at), SavedPictureName("x", DateTime{2026, 3, 1, 10, 0, 6}));
}

TEST(SafeFileName, LongTextsAreCutOnACharacterBoundary) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "я";  // two bytes each
    const auto name = SafeFileName(text, "x");
    EXPECT_LE(name.size(), 120u);
    EXPECT_EQ(name.size() % 2, 0u) << "a character was split";
    EXPECT_EQ(name, text.substr(0, name.size()));
}

}  // namespace
}  // namespace purrlens
