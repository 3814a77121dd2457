/*
 * Checks how a device's language name becomes a text table and how texts are read from that table.
 * LanguageFor maps the name, GetTextValue and BuiltInPolicy settle the result in static state, and
 * GetTextValueForLanguage reads a given table without touching that state. The static choice and
 * the recent log both outlive a test, so the fixture resets them, and a test that tries several
 * devices has to forget the previous one first. A lookup that finds nothing gives an empty string
 * and leaves a log line, which is why several tests count log lines besides comparing texts.
 */
#include "localisation/privacy_localizator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/temp_dir.hpp"
#include "engine/log.hpp"
#include "platform/headless/headless_platform.hpp"

namespace purrlens {
namespace {

using Lang = PrivacyLocalizator::Language;

class PrivacyLocalizatorTest : public ::testing::Test {
protected:
    PrivacyLocalizatorTest() : platform(dir.path()) {
        Forget();
        // Counts of log lines start from zero here. Forget does not clear the log, so within a
        // test they add up across lookups.
        Log::ClearRecent();
    }
    ~PrivacyLocalizatorTest() override { Forget(); }
    // Once a language is settled a new device language is ignored, so both static fields go back
    // together to the undecided state.
    static void Forget() {
        PrivacyLocalizator::activeLanguage = Lang::English;
        PrivacyLocalizator::LanguageDefined = false;
    }
    // Looks a key up as a freshly started program on that device would. Without the Forget, the
    // first device tried would answer for all the later ones.
    std::string On(const std::string& deviceLanguage, const char* key) {
        Forget();
        platform.SetLanguage(deviceLanguage, "");
        return PrivacyLocalizator::GetTextValue(key, platform);
    }
    // Counts lines rather than testing for one, so that a test can tell a message logged once from
    // one logged twice.
    static std::size_t LogLinesContaining(const std::string& needle) {
        const auto lines = Log::Recent();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(needle) != std::string::npos;
        }));
    }

    // Must stay above platform: members are built in declaration order, and platform's constructor
    // takes this folder's path.
    test::TempDir dir;
    HeadlessPlatform platform;
};

// Every language name the engine can report for a device.
const std::vector<std::string> DeviceLanguageNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "Hindi",
    "Unknown",
    "",
};

std::vector<Lang> AllLanguages() {
    std::vector<Lang> all;
    // The tables are numbered 0 to 31 without a gap. The test of unknown languages uses 32 as the
    // first value past the end, so a new language changes both places.
    for (int value = 0; value <= 31; ++value) all.push_back(static_cast<Lang>(value));
    return all;
}

// The choices worth stating one by one: near neighbours that read another table on purpose, the
// two Chinese scripts, and names that differ from their table's.
TEST_F(PrivacyLocalizatorTest, DeviceLanguagePicksATable) {
    struct Case {
        const char* device;
        Lang expected;
    };
    // Having a table is not enough to be chosen: Turkish and Italian tables exist, yet those
    // devices read Thai and English. A name with no table of its own, and the empty name, end at
    // English.
    const std::vector<Case> cases = {
        {"Russian", Lang::Russian},
        {"Ukrainian", Lang::Russian},
        {"Turkish", Lang::Thai},
        {"Thai", Lang::Thai},
        {"Italian", Lang::English},
        {"Hungarian", Lang::English},
        {"Icelandic", Lang::English},
        {"Belarusian", Lang::English},
        {"ChineseTraditional", Lang::ChineseTraditional},
        {"ChineseSimplified", Lang::ChineeseSimplified},
        {"Chinese", Lang::English},
        {"German", Lang::Germany},
        {"Hebrew", Lang::Ivrit},
        {"Dutch", Lang::Niderland},
        {"SerboCroatian", Lang::Serbian},
        {"Lithuanian", Lang::Litva},
        {"Unknown", Lang::English},
        {"", Lang::English},
    };
    // Names are compared instead of enum values, so a failure prints which table was picked.
    for (const auto& c : cases)
        EXPECT_EQ(PrivacyLocalizator::Name(PrivacyLocalizator::LanguageFor(c.device)),
                  PrivacyLocalizator::Name(c.expected))
            << c.device;
}

TEST_F(PrivacyLocalizatorTest, EveryDeviceLanguageReadsATableThatExists) {
    for (const auto& device : DeviceLanguageNames) {
        const Lang lang = PrivacyLocalizator::LanguageFor(device);
        // Three of the six keys that all tables share. The last three keys would fail here for a
        // device such as Polish, whose table lacks them.
        for (const char* key : {"PrivacyPolicy.Loading", "PrivacyPolicy.PolicyText", "PrivacyPolicy.Apply"})
            EXPECT_NE(PrivacyLocalizator::GetTextValueForLanguage(key, lang), "") << device << " " << key;
    }
    // The lookups above must also be silent: a missing table or key would have been logged.
    EXPECT_EQ(LogLinesContaining("PrivacyLocalizator"), 0u);
}

TEST_F(PrivacyLocalizatorTest, SomeTablesAreNeverChosenByADevice) {
    // These tables can still be read through GetTextValueForLanguage. If LanguageFor starts to
    // pick one, it has to leave this list.
    const std::vector<Lang> unreachable = {Lang::Azerbaidjan, Lang::Vengerski, Lang::Italian,
                                           Lang::Turkish,     Lang::Hindi,     Lang::Horvatski};
    for (const auto& device : DeviceLanguageNames) {
        const Lang lang = PrivacyLocalizator::LanguageFor(device);
        EXPECT_EQ(std::count(unreachable.begin(), unreachable.end(), lang), 0) << device;
    }
}

TEST_F(PrivacyLocalizatorTest, EveryTableHoldsTheSixKeysAndSevenTheLastThree) {
    const std::vector<Lang> full = {Lang::English, Lang::Russian,    Lang::Spanish, Lang::Italian,
                                    Lang::Germany, Lang::Portuguese, Lang::French};
    for (const Lang lang : AllLanguages()) {
        for (const char* key :
             {"PrivacyPolicy.Loading", "PrivacyPolicy.PolicyText", "PrivacyPolicy.LostIntenetConnection",
              "PrivacyPolicy.PolicyButton", "PrivacyPolicy.CheckConnection", "PrivacyPolicy.Apply"})
            EXPECT_NE(PrivacyLocalizator::GetTextValueForLanguage(key, lang), "")
                << PrivacyLocalizator::Name(lang) << " " << key;
        // True for the seven full tables. The comparison below then works both ways: a full table
        // must have the text and a smaller one must not, so adding one of these keys to a smaller
        // table fails until the table joins the list.
        const bool holdsAll = std::count(full.begin(), full.end(), lang) == 1;
        for (const char* key :
             {"PrivacyPolicy.PersonalAds", "PrivacyPolicy.Denied.Window", "PrivacyPolicy.Decline"})
            EXPECT_EQ(PrivacyLocalizator::GetTextValueForLanguage(key, lang) != "", holdsAll)
                << PrivacyLocalizator::Name(lang) << " " << key;
    }
}

TEST_F(PrivacyLocalizatorTest, FirstLookupReadsTheDeviceAndTheChoiceStays) {
    platform.SetLanguage("German", "de-DE");
    EXPECT_FALSE(PrivacyLocalizator::LanguageDefined);
    EXPECT_EQ(PrivacyLocalizator::GetTextValue("PrivacyPolicy.Loading", platform), "Wird geladen...");
    EXPECT_TRUE(PrivacyLocalizator::LanguageDefined);
    EXPECT_EQ(PrivacyLocalizator::activeLanguage, Lang::Germany);

    // The device changes after the choice is settled. Asking for a different key shows that the
    // German table is still being read, not that an earlier text was remembered.
    platform.SetLanguage("Russian", "ru-RU");
    EXPECT_EQ(PrivacyLocalizator::GetTextValue("PrivacyPolicy.Decline", platform), "Ablehnen");
    EXPECT_EQ(PrivacyLocalizator::activeLanguage, Lang::Germany);
}

TEST_F(PrivacyLocalizatorTest, DevicesSeeTheirTablesTexts) {
    struct Case {
        const char* device;
        const char* key;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"English", "PrivacyPolicy.PolicyText", "I have read and accept the <i><b>privacy policy</b></i>"},
        {"Ukrainian", "PrivacyPolicy.Loading", "Идёт загрузка..."},
        {"Russian", "PrivacyPolicy.LostIntenetConnection",
         "При первом запуске приложения необходимо согласиться с актуальными Правилами использования. "
         "Необходимо "
         "подключение к интернету."},
        {"Turkish", "PrivacyPolicy.Loading", "กำลังโหลด..."},
        {"Italian", "PrivacyPolicy.Loading", "Loading..."},
        {"Portuguese", "PrivacyPolicy.Decline", "Recusar"},
        {"German", "PrivacyPolicy.PolicyText",
         "Ich habe die Datenschutzerklärung gelesen und akzeptiere sie"},
        {"Arabic", "PrivacyPolicy.LostIntenetConnection",
         "لبدء أول تطبيق ، يجب عليك قبول شروط الاستخدام الفعلية. الاتصال بالإنترنت مطلوب"},
        {"Arabic", "PrivacyPolicy.Apply", "تقبل"},
        {"Unknown", "PrivacyPolicy.Denied.Window",
         "Warning: you will not be able to use the application if you decline! Continue?"},
    };
    // On forgets the language for each row, so the rows do not depend on their order. Ukrainian
    // gives the Russian text and Turkish the Thai one, as the mapping above says.
    for (const auto& c : cases) EXPECT_EQ(On(c.device, c.key), c.text) << c.device << " " << c.key;
    EXPECT_EQ(LogLinesContaining("PrivacyLocalizator"), 0u);
}

TEST_F(PrivacyLocalizatorTest, ASmallTableLacksTheLastThreeKeys) {
    for (const char* key :
         {"PrivacyPolicy.PersonalAds", "PrivacyPolicy.Denied.Window", "PrivacyPolicy.Decline"}) {
        Log::ClearRecent();
        EXPECT_EQ(On("Polish", key), "") << key;
        // The message names both the key and the table, and a single lookup must log it exactly
        // once.
        EXPECT_EQ(LogLinesContaining(std::string("\"") + key + "\" in the Polish table"), 1u) << key;
    }
    // The same table still answers for a key it holds, so the gap belongs to the key and not to
    // the language.
    EXPECT_EQ(On("Polish", "PrivacyPolicy.Apply"), "Akceptuję");
    EXPECT_EQ(On("Arabic", "PrivacyPolicy.PersonalAds"), "");
}

TEST_F(PrivacyLocalizatorTest, ATableNoDeviceChoosesIsStillReachable) {
    platform.SetLanguage("English", "");
    EXPECT_EQ(PrivacyLocalizator::GetTextValue("PrivacyPolicy.Apply", platform), "Accept");
    EXPECT_EQ(PrivacyLocalizator::GetTextValueForLanguage("PrivacyPolicy.Apply", Lang::Turkish), "Kabul et");
    EXPECT_EQ(PrivacyLocalizator::GetTextValueForLanguage("PrivacyPolicy.Apply", Lang::Italian), "Accetta");
    // Reading the Turkish and Italian tables has not moved the settled language, and the next
    // ordinary lookup is still English.
    EXPECT_EQ(PrivacyLocalizator::activeLanguage, Lang::English);
    EXPECT_EQ(PrivacyLocalizator::GetTextValue("PrivacyPolicy.Apply", platform), "Accept");
}

TEST_F(PrivacyLocalizatorTest, LookingUpForALanguageDoesNotDecideTheActiveOne) {
    // Here the explicit lookup comes before any device has been read. Had it settled the language,
    // the French device below would be ignored and its text would not be Chargement.
    EXPECT_EQ(PrivacyLocalizator::GetTextValueForLanguage("PrivacyPolicy.Loading", Lang::Japan),
              "読み込み中...");
    EXPECT_FALSE(PrivacyLocalizator::LanguageDefined);
    platform.SetLanguage("French", "fr-FR");
    EXPECT_EQ(PrivacyLocalizator::GetTextValue("PrivacyPolicy.Loading", platform), "Chargement...");
}

TEST_F(PrivacyLocalizatorTest, UnknownKeysAndLanguagesGiveTheEmptyText) {
    // Keys are matched with their case: the table holds PrivacyPolicy.Loading, so a small l finds
    // nothing.
    EXPECT_EQ(On("English", "PrivacyPolicy.loading"), "");
    EXPECT_EQ(LogLinesContaining("\"PrivacyPolicy.loading\" in the English table"), 1u);
    // 32 is one past the last table. The lookup has to report the number and give an empty text,
    // not read beyond the tables.
    EXPECT_EQ(PrivacyLocalizator::GetTextValueForLanguage("PrivacyPolicy.Apply", static_cast<Lang>(32)), "");
    EXPECT_EQ(LogLinesContaining("no table for language 32"), 1u);
}

TEST_F(PrivacyLocalizatorTest, TheBuiltInPolicyFollowsTheDeviceWhereThereIsABodyAndIsEnglishElsewhere) {
    // Forgets the language on each call, so one test can compare the policies of several devices.
    const auto body = [&](const std::string& device) {
        Forget();
        platform.SetLanguage(device, "");
        return PrivacyLocalizator::BuiltInPolicy(platform);
    };
    const std::string english = body("English");
    const std::string russian = body("Russian");
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // text begins.
    EXPECT_EQ(english.rfind("Privacy Policy of Purrlens Prank\n", 0), 0u);
    EXPECT_EQ(russian.rfind("Политика конфиденциальности", 0), 0u);
    // Ukrainian reads the Russian table, so it gets the Russian body too.
    EXPECT_EQ(body("Ukrainian"), russian);
    EXPECT_EQ(body("German"), english) << "a table without a body shows the English one";
    // Depends on German being the last device asked. The fallback borrows the English body but
    // must leave the language as German, so that the other texts stay German.
    EXPECT_EQ(PrivacyLocalizator::activeLanguage, Lang::Germany) << "the language is still settled";
    EXPECT_EQ(LogLinesContaining("PrivacyLocalizator"), 0u);
    // Both bodies tell that the face is looked for on the device and that nothing leaves it.
    EXPECT_NE(english.find("looks for a face in it, on your device only"), std::string::npos);
    EXPECT_NE(russian.find("ищет на нём лицо — только на вашем устройстве"), std::string::npos);
}

}  // namespace
}  // namespace purrlens
