/*
 * Pins the texts and sprite names that Localizator gives in English and Russian, the plural forms
 * of counted texts, and the answers to missing keys and an unknown language. The active language
 * is static and shared by the whole process, so tests set it before looking things up and the
 * fixture puts English back afterwards. The log is emptied before each test, because several of
 * them count its lines to see that lookups complained exactly as often as they should.
 */
#include "localisation/localizator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.hpp"

namespace purrlens {
namespace {

// Counts lines, not occurrences: a line that holds the needle twice adds one.
std::size_t LogLinesContaining(const std::string& needle) {
    const auto lines = Log::Recent();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(needle) != std::string::npos;
    }));
}

class LocalizatorTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearRecent(); }
    void TearDown() override { Localizator::ActiveLanguage = Language::ENG; }
};

// Holds whether this test runs first or after others, because TearDown restores English.
TEST_F(LocalizatorTest, StartsInEnglish) {
    EXPECT_EQ(Localizator::ActiveLanguage, Language::ENG);
}

TEST_F(LocalizatorTest, TextsAreExactInEachLanguage) {
    struct Case {
        Language language;
        const char* key;
        std::string text;
    };
    // Texts are compared byte for byte, so the leading space of " Take it" and the open bracket
    // that ends "buying_cat" belong to them. "no_money" and "nomoney" are separate keys with the
    // same English text.
    const std::vector<Case> cases = {
        {Language::ENG, "lvl", "Level"},
        {Language::RUS, "lvl", "Уровень"},
        {Language::ENG, "take", " Take it"},
        {Language::RUS, "take", " Забрать"},
        {Language::ENG, "Take_gift", "Take your gift!"},
        {Language::ENG, "cat_ruller_money", "You won coins"},
        {Language::ENG, "no_money", "Not enough coins"},
        {Language::ENG, "nomoney", "Not enough coins"},
        {Language::RUS, "cat_ruller_7", "Леди-кошка"},
        {Language::RUS, "cat_ruller_11", "Кот-стилист"},
        {Language::RUS, "cat_ruller_0", "Кот-пират"},
        // Mid-sentence in the x2 offers ("10 монет"), so not capitalised.
        {Language::RUS, "money_x2", "монет"},
        {Language::RUS, "crystal_x2", "кристалл"},
        {Language::RUS, "cat_21", "Американская жёсткошёрстная кошка"},
        {Language::ENG, "buying_cat", "Buy this kitty for coins ("},
        {Language::RUS, "buying_cat", "Хотите купить котика за монеты ("},
        {Language::ENG, "reklama", "Watch ad"},
        {Language::ENG, "role_rullet", "Spin the roulette again?"},
        {Language::ENG, "option", "Settings"},
        {Language::ENG, "MoreGames", "More games"},
        {Language::RUS, "MoreGames", "Ещё игры"},
        {Language::ENG, "yes", "Yes"},
        {Language::ENG, "close", "No"},
        {Language::ENG, "cat_7", "Chartreux"},
        {Language::ENG, "cat_47", "Dog"},
        {Language::RUS, "cat_47", "Собака"},
        {Language::ENG, "cat_ruller_17", "Hungry cat"},
        {Language::ENG, "load", "The advert is loading..."},
        {Language::ENG, "tutorial_end_6",
         "Each scan costs 25 energy, but for now everything is FREE! Try once more."},
        {Language::RUS, "tutorial_end_6",
         "Каждое сканирование стоит 25 энергии, но пока всё БЕСПЛАТНО! Попробуй ещё раз."},
        {Language::RUS, "tutorial_end_7", "Ура, ты нашёл нового кота! Давай посмотрим на него в ГАЛЕРЕЕ!"},
    };
    for (const auto& c : cases) {
        Localizator::ActiveLanguage = c.language;
        // The failure message shows the language as its number.
        EXPECT_EQ(Localizator::GetTextValue(c.key), c.text)
            << c.key << " in " << static_cast<int>(c.language);
    }
    // A key that is found must not log anything, in either language.
    EXPECT_EQ(LogLinesContaining("Localizator"), 0u);
}

TEST_F(LocalizatorTest, CountedTextsTakeEachLanguagesPluralForm) {
    struct Case {
        Language language;
        long long n;
        std::string text;
    };
    // English takes the singular for 1 and -1 only, so 21 is plural. Russian goes by the last
    // digits: an ending in 1 takes one form and 2 to 4 a second, except that 11 to 14 join all the
    // rest in the third. So 21 and 101 give " реклама" and 22 gives " рекламы", while 111 and
    // 1012, ending in 11 and 12, give " реклам".
    const Case cases[] = {
        {Language::ENG, 0, " ads"},      {Language::ENG, 1, " ad"},        {Language::ENG, 2, " ads"},
        {Language::ENG, 21, " ads"},     {Language::ENG, -1, " ad"},       {Language::RUS, 0, " реклам"},
        {Language::RUS, 1, " реклама"},  {Language::RUS, 2, " рекламы"},   {Language::RUS, 4, " рекламы"},
        {Language::RUS, 5, " реклам"},   {Language::RUS, 11, " реклам"},   {Language::RUS, 12, " реклам"},
        {Language::RUS, 14, " реклам"},  {Language::RUS, 21, " реклама"},  {Language::RUS, 22, " рекламы"},
        {Language::RUS, 111, " реклам"}, {Language::RUS, 101, " реклама"}, {Language::RUS, 1012, " реклам"},
    };
    for (const auto& c : cases) {
        Localizator::ActiveLanguage = c.language;
        EXPECT_EQ(Localizator::GetCountedTextValue("adv_shop", c.n), c.text)
            << c.n << " in " << static_cast<int>(c.language);
    }
    EXPECT_EQ(LogLinesContaining("Localizator"), 0u);
}

TEST_F(LocalizatorTest, SharedNamesStayShared) {
    for (const auto language : {Language::ENG, Language::RUS}) {
        Localizator::ActiveLanguage = language;
        // Two keys carry one name here, in each language; changing the text of only one of them
        // fails this test.
        EXPECT_EQ(Localizator::GetTextValue("cat_18"), Localizator::GetTextValue("cat_25"));
    }
    // The semi-longhaired and the shorthaired Oriental are two breeds in both languages.
    for (const auto language : {Language::ENG, Language::RUS}) {
        Localizator::ActiveLanguage = language;
        EXPECT_NE(Localizator::GetTextValue("cat_15"), Localizator::GetTextValue("cat_31"));
    }
}

TEST_F(LocalizatorTest, BuyingTextTakesThePriceAfterIt) {
    // The text ends in an open bracket, and whoever shows it adds the price and the closing one. A
    // bracket added to the text itself would appear twice.
    EXPECT_EQ(Localizator::GetTextValue("buying_cat") + "150" + ")", "Buy this kitty for coins (150)");
}

TEST_F(LocalizatorTest, SpritesFollowTheLanguage) {
    struct Case {
        const char* key;
        const char* english;
        const char* russian;
    };
    // The Russian names cannot be worked out from the English ones by swapping the ending:
    // "bcg_calen_eng" pairs with "bcg_bcg_calen_ru", and "bcg_rate_eng" with "dcg_rate_ru". Each
    // pair is therefore spelled out in full.
    for (const Case c : {Case{"select_banner", "Sprites/bcg2_eng", "Sprites/bcg2_ru"},
                         Case{"calendar", "Sprites/bcg_calen_eng", "Sprites/bcg_bcg_calen_ru"},
                         Case{"rate_banner_2", "Sprites/bcg_rate_eng", "Sprites/dcg_rate_ru"},
                         Case{"polity", "Sprites/window_eng", "Sprites/window_ru"}}) {
        Localizator::ActiveLanguage = Language::ENG;
        EXPECT_EQ(Localizator::GetSpriteValue(c.key), c.english);
        Localizator::ActiveLanguage = Language::RUS;
        EXPECT_EQ(Localizator::GetSpriteValue(c.key), c.russian);
    }
}

TEST_F(LocalizatorTest, MissingKeysGiveNothingAndOneLogLineEach) {
    // Keys are case-sensitive: "Take_gift" exists, these do not.
    for (const char* key : {"Take", "take_gift", "TAKE", "cat_48", ""}) {
        // Emptied for each key, so the single line counted below belongs to this lookup and not to
        // an earlier one.
        Log::ClearRecent();
        EXPECT_EQ(Localizator::GetTextValue(key), "") << key;
        // The quotes are part of the needle, so a line about "take_gift" is not mistaken for one
        // about a shorter key.
        EXPECT_EQ(LogLinesContaining("\"" + std::string(key) + "\""), 1u) << key;
    }
    Log::ClearRecent();
    // Texts and sprites are looked up apart from each other. A missing sprite is nullopt, while a
    // missing text is an empty string, so a caller can test only the sprite for presence.
    EXPECT_EQ(Localizator::GetSpriteValue("lvl"), std::nullopt);  // a text key is no sprite key
    EXPECT_EQ(LogLinesContaining("\"lvl\""), 1u);
    EXPECT_EQ(Localizator::GetTextValue("select_banner"), "");  // nor the other way round
}

TEST_F(LocalizatorTest, AnUnknownLanguageGivesNothing) {
    // The number 7 is neither of the two languages used in these tests, and the cast lets it
    // through to the lookups.
    Localizator::ActiveLanguage = static_cast<Language>(7);
    EXPECT_EQ(Localizator::GetTextValue("lvl"), "");
    EXPECT_EQ(Localizator::GetSpriteValue("polity"), std::nullopt);
    // One line for each of the two lookups above, the text and the sprite.
    EXPECT_EQ(LogLinesContaining("language 7"), 2u);
}

}  // namespace
}  // namespace purrlens
