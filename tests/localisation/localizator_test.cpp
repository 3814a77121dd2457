#include "localisation/localizator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.hpp"

namespace purrlens {
namespace {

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

TEST_F(LocalizatorTest, StartsInEnglish) {
    EXPECT_EQ(Localizator::ActiveLanguage, Language::ENG);
}

TEST_F(LocalizatorTest, TextsAreExactInEachLanguage) {
    struct Case {
        Language language;
        const char* key;
        std::string text;
    };
    const std::vector<Case> cases = {
        {Language::ENG, "lvl", " Level"},
        {Language::RUS, "lvl", " Уровень"},
        {Language::ENG, "take", " Take it"},
        {Language::RUS, "take", " Забрать"},
        {Language::ENG, "Take_gift", "Take a gift!!!"},
        {Language::ENG, "adv_shop", " ADV"},
        {Language::RUS, "adv_shop", " Реклам(а)"},
        // Two English coin texts spell "coins" with a Cyrillic es.
        {Language::ENG, "cat_ruller_money", "You have a \u0441oins"},
        {Language::ENG, "no_money", "Not enough \u0441oins"},
        {Language::ENG, "nomoney", "Not enough coins"},
        // Two Russian roulette-cat names carry a Latin capital.
        {Language::RUS, "cat_ruller_7", "Леди - \x4Bошка"},
        {Language::RUS, "cat_ruller_11", "Кот - \x43тилист"},
        {Language::ENG, "buying_cat", "Want to buy a seal for coins ( "},
        {Language::RUS, "buying_cat", "Хотите купить котика за монеты ("},
        {Language::ENG, "cat_7", "Chart reux"},
        {Language::ENG, "cat_9", "Tobobob or Scythian-tai don"},
        {Language::ENG, "cat_47", "Dog"},
        {Language::RUS, "cat_47", "Собака"},
        {Language::ENG, "cat_ruller_17", "Hungry cat"},
        {Language::ENG, "load", "advertising is loading..."},
        {Language::ENG, "connecting_no_load", "Advertising is loading..."},
        {Language::ENG, "share_2", "Ha-ha, look, i'm a cat with the application Purrlens Prank #Quillfolk"},
        {Language::RUS, "share", "Ха-ха, смотрите, мой котик с приложением Мурлинза #Quillfolk"},
        {Language::RUS, "tutorial_end_6",
         "Каждое сканирование стоит 10 энергии, но пока всё БЕСПЛАТНО! Попробуй ещё раз."},
    };
    for (const auto& c : cases) {
        Localizator::ActiveLanguage = c.language;
        EXPECT_EQ(Localizator::GetTextValue(c.key), c.text)
            << c.key << " in " << static_cast<int>(c.language);
    }
    EXPECT_EQ(LogLinesContaining("Localizator"), 0u);
}

TEST_F(LocalizatorTest, SharedNamesStayShared) {
    for (const auto language : {Language::ENG, Language::RUS}) {
        Localizator::ActiveLanguage = language;
        EXPECT_EQ(Localizator::GetTextValue("cat_18"), Localizator::GetTextValue("cat_25"));
    }
    Localizator::ActiveLanguage = Language::ENG;
    EXPECT_EQ(Localizator::GetTextValue("cat_15"), Localizator::GetTextValue("cat_31"));
    Localizator::ActiveLanguage = Language::RUS;
    EXPECT_NE(Localizator::GetTextValue("cat_15"), Localizator::GetTextValue("cat_31"));
}

TEST_F(LocalizatorTest, BuyingTextTakesThePriceAfterIt) {
    EXPECT_EQ(Localizator::GetTextValue("buying_cat") + "150" + ")", "Want to buy a seal for coins ( 150)");
}

TEST_F(LocalizatorTest, SpritesFollowTheLanguage) {
    struct Case {
        const char* key;
        const char* english;
        const char* russian;
    };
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
        Log::ClearRecent();
        EXPECT_EQ(Localizator::GetTextValue(key), "") << key;
        EXPECT_EQ(LogLinesContaining("\"" + std::string(key) + "\""), 1u) << key;
    }
    Log::ClearRecent();
    EXPECT_EQ(Localizator::GetSpriteValue("lvl"), std::nullopt);  // a text key is no sprite key
    EXPECT_EQ(LogLinesContaining("\"lvl\""), 1u);
    EXPECT_EQ(Localizator::GetTextValue("select_banner"), "");  // nor the other way round
}

TEST_F(LocalizatorTest, AnUnknownLanguageGivesNothing) {
    Localizator::ActiveLanguage = static_cast<Language>(7);
    EXPECT_EQ(Localizator::GetTextValue("lvl"), "");
    EXPECT_EQ(Localizator::GetSpriteValue("polity"), std::nullopt);
    EXPECT_EQ(LogLinesContaining("language 7"), 2u);
}

}  // namespace
}  // namespace purrlens
