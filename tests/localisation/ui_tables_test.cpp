/*
 * Checks the built-in English and Russian tables of texts and sprites as plain data. Keys turns a
 * table into a set, so the languages can be compared whatever their order, and the other tests
 * walk the entries for missing names, empty values and letters of the wrong alphabet.
 */
#include "localisation/ui_tables.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace purrlens {
namespace {

// The set holds views of the table's own keys, so the table must outlive it. A repeated key is
// reported but does not stop the test.
std::set<std::string_view> Keys(std::span<const TableEntry> table) {
    std::set<std::string_view> keys;
    for (const auto& e : table) EXPECT_TRUE(keys.insert(e.key).second) << "duplicate key " << e.key;
    return keys;
}

TEST(UiTablesTest, BothLanguagesHoldTheSameKeys) {
    const auto english = Keys(UiTables::EnglishTexts());
    EXPECT_EQ(english, Keys(UiTables::RussianTexts()));
    // The exact size also catches a key added to or dropped from both languages at once.
    EXPECT_EQ(english.size(), 170u);

    const auto sprites = Keys(UiTables::EnglishSprites());
    EXPECT_EQ(sprites, Keys(UiTables::RussianSprites()));
    EXPECT_EQ(sprites.size(), 12u);
}

TEST(UiTablesTest, EveryBreedAndRouletteCatHasAName) {
    const auto keys = Keys(UiTables::EnglishTexts());
    for (int i = 0; i < 48; ++i) EXPECT_TRUE(keys.contains("cat_" + std::to_string(i))) << i;
    for (int i = 0; i < 18; ++i) EXPECT_TRUE(keys.contains("cat_ruller_" + std::to_string(i))) << i;
    // Index 48 must be absent, so the names run exactly from 0 to 47; the roulette names likewise
    // end at 17.
    EXPECT_FALSE(keys.contains("cat_48"));
    EXPECT_FALSE(keys.contains("cat_ruller_18"));
}

TEST(UiTablesTest, NoTextOrSpriteIsEmpty) {
    for (auto table : {UiTables::EnglishTexts(), UiTables::RussianTexts(), UiTables::EnglishSprites(),
                       UiTables::RussianSprites()})
        for (const auto& e : table) EXPECT_FALSE(e.value.empty()) << e.key;
}

// Cyrillic letters are two UTF-8 bytes led by 0xD0 or 0xD1; every other letter here is ASCII.
bool IsCyrillicLead(char c) {
    // Where char is signed, 0xD0 reads as -48 and would never equal 208 without this cast.
    const auto b = static_cast<unsigned char>(c);
    return b == 0xD0 || b == 0xD1;
}

bool IsLatinLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

TEST(UiTablesTest, EnglishTextsHoldNoCyrillicLetter) {
    for (const auto& e : UiTables::EnglishTexts())
        for (const char c : e.value) EXPECT_FALSE(IsCyrillicLead(c)) << e.key << ": " << e.value;
}

TEST(UiTablesTest, NoRussianWordMixesLatinAndCyrillicLetters) {
    for (const auto& e : UiTables::RussianTexts()) {
        bool latin = false;
        bool cyrillic = false;
        // The added space ends the last word, which would otherwise never be checked.
        for (const char c : std::string(e.value) + " ") {
            // A hyphen ends a word too, so a Latin part joined to a Cyrillic one by a hyphen is
            // allowed.
            if (c == ' ' || c == '-') {
                EXPECT_FALSE(latin && cyrillic) << e.key << ": " << e.value;
                latin = cyrillic = false;
            }
            latin = latin || IsLatinLetter(c);
            cyrillic = cyrillic || IsCyrillicLead(c);
        }
    }
}

}  // namespace
}  // namespace purrlens
