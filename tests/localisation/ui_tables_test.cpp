#include "localisation/ui_tables.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace purrlens {
namespace {

std::set<std::string_view> Keys(std::span<const TableEntry> table) {
    std::set<std::string_view> keys;
    for (const auto& e : table) EXPECT_TRUE(keys.insert(e.key).second) << "duplicate key " << e.key;
    return keys;
}

TEST(UiTablesTest, BothLanguagesHoldTheSameKeys) {
    const auto english = Keys(UiTables::EnglishTexts());
    EXPECT_EQ(english, Keys(UiTables::RussianTexts()));
    EXPECT_EQ(english.size(), 136u);

    const auto sprites = Keys(UiTables::EnglishSprites());
    EXPECT_EQ(sprites, Keys(UiTables::RussianSprites()));
    EXPECT_EQ(sprites.size(), 12u);
}

TEST(UiTablesTest, EveryBreedAndRouletteCatHasAName) {
    const auto keys = Keys(UiTables::EnglishTexts());
    for (int i = 0; i < 48; ++i) EXPECT_TRUE(keys.contains("cat_" + std::to_string(i))) << i;
    for (int i = 0; i < 18; ++i) EXPECT_TRUE(keys.contains("cat_ruller_" + std::to_string(i))) << i;
    EXPECT_FALSE(keys.contains("cat_48"));
    EXPECT_FALSE(keys.contains("cat_ruller_18"));
}

TEST(UiTablesTest, NoTextOrSpriteIsEmpty) {
    for (auto table : {UiTables::EnglishTexts(), UiTables::RussianTexts(), UiTables::EnglishSprites(),
                       UiTables::RussianSprites()})
        for (const auto& e : table) EXPECT_FALSE(e.value.empty()) << e.key;
}

}  // namespace
}  // namespace purrlens
