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
        Log::ClearRecent();
    }
    ~PrivacyLocalizatorTest() override { Forget(); }
    static void Forget() {
        PrivacyLocalizator::activeLanguage = Lang::English;
        PrivacyLocalizator::LanguageDefined = false;
    }
    std::string On(const std::string& deviceLanguage, const char* key) {
        Forget();
        platform.SetLanguage(deviceLanguage, "");
        return PrivacyLocalizator::GetTextValue(key, platform);
    }
    static std::size_t LogLinesContaining(const std::string& needle) {
        const auto lines = Log::Recent();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(needle) != std::string::npos;
        }));
    }

    test::TempDir dir;
    HeadlessPlatform platform;
};

TEST_F(PrivacyLocalizatorTest, DeviceLanguagePicksATable) {
    struct Case {
        const char* device;
        Lang expected;
    };
    const std::vector<Case> cases = {
        {"Russian", Lang::Russian},
        {"Ukrainian", Lang::Russian},
        {"Arabic", Lang::Arabic},
        {"ChineseTraditional", Lang::ChineseTraditional},
        {"ChineseSimplified", Lang::ChineeseSimplified},
        {"Czech", Lang::Czhech},
        {"Dutch", Lang::Niderland},
        {"Estonian", Lang::Estonian},
        {"French", Lang::French},
        {"German", Lang::Germany},
        {"Greek", Lang::Greek},
        {"Hebrew", Lang::Ivrit},
        {"Indonesian", Lang::Indonesian},
        {"Japanese", Lang::Japan},
        {"Korean", Lang::Korean},
        {"Latvian", Lang::Latvian},
        {"Lithuanian", Lang::Litva},
        {"Polish", Lang::Polish},
        {"Portuguese", Lang::Portuguese},
        {"Romanian", Lang::Romanian},
        {"SerboCroatian", Lang::Serbian},
        {"Slovenian", Lang::Slovenia},
        {"Spanish", Lang::Spanish},
        {"Swedish", Lang::Sweden},
        {"Thai", Lang::Thai},
        {"Turkish", Lang::Thai},
        {"Vietnamese", Lang::Vietnam},
        // These have tables of their own or near ones, yet read English.
        {"Italian", Lang::English},
        {"Hungarian", Lang::English},
        {"Icelandic", Lang::English},
        {"Hindi", Lang::English},
        {"Afrikaans", Lang::English},
        {"Belarusian", Lang::English},
        {"Norwegian", Lang::English},
        {"Slovak", Lang::English},
        {"English", Lang::English},
        {"Chinese", Lang::English},
        {"Unknown", Lang::English},
        {"", Lang::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrivacyLocalizator::Name(PrivacyLocalizator::LanguageFor(c.device)),
                  PrivacyLocalizator::Name(c.expected))
            << c.device;
}

TEST_F(PrivacyLocalizatorTest, FirstLookupReadsTheDeviceAndTheChoiceStays) {
    platform.SetLanguage("German", "de-DE");
    EXPECT_FALSE(PrivacyLocalizator::LanguageDefined);
    EXPECT_EQ(PrivacyLocalizator::GetTextValue("PrivacyPolicy.Loading", platform), "Wird geladen...");
    EXPECT_TRUE(PrivacyLocalizator::LanguageDefined);
    EXPECT_EQ(PrivacyLocalizator::activeLanguage, Lang::Germany);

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
        {"Ukrainian", "PrivacyPolicy.Loading", "Идет загрузка..."},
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
    for (const auto& c : cases) EXPECT_EQ(On(c.device, c.key), c.text) << c.device << " " << c.key;
    EXPECT_EQ(LogLinesContaining("PrivacyLocalizator"), 0u);
}

TEST_F(PrivacyLocalizatorTest, ASmallTableLacksTheLastThreeKeys) {
    for (const char* key :
         {"PrivacyPolicy.PersonalAds", "PrivacyPolicy.Denied.Window", "PrivacyPolicy.Decline"}) {
        Log::ClearRecent();
        EXPECT_EQ(On("Polish", key), "") << key;
        EXPECT_EQ(LogLinesContaining(std::string("\"") + key + "\" in the Polish table"), 1u) << key;
    }
    EXPECT_EQ(On("Polish", "PrivacyPolicy.Apply"), "Akceptuję");
    EXPECT_EQ(On("Arabic", "PrivacyPolicy.PersonalAds"), "");
}

TEST_F(PrivacyLocalizatorTest, ATableNoDeviceChoosesIsStillReachable) {
    platform.SetLanguage("English", "");
    EXPECT_EQ(PrivacyLocalizator::GetTextValue("PrivacyPolicy.Apply", platform), "Accept");
    EXPECT_EQ(PrivacyLocalizator::GetTextValueForLanguage("PrivacyPolicy.Apply", Lang::Turkish), "Kabul et");
    EXPECT_EQ(PrivacyLocalizator::GetTextValueForLanguage("PrivacyPolicy.Apply", Lang::Italian), "Accetta");
    EXPECT_EQ(PrivacyLocalizator::activeLanguage, Lang::English);
    EXPECT_EQ(PrivacyLocalizator::GetTextValue("PrivacyPolicy.Apply", platform), "Accept");
}

TEST_F(PrivacyLocalizatorTest, LookingUpForALanguageDoesNotDecideTheActiveOne) {
    EXPECT_EQ(PrivacyLocalizator::GetTextValueForLanguage("PrivacyPolicy.Loading", Lang::Japan),
              "読み込み中...");
    EXPECT_FALSE(PrivacyLocalizator::LanguageDefined);
    platform.SetLanguage("French", "fr-FR");
    EXPECT_EQ(PrivacyLocalizator::GetTextValue("PrivacyPolicy.Loading", platform), "Chargement...");
}

TEST_F(PrivacyLocalizatorTest, UnknownKeysAndLanguagesGiveTheEmptyText) {
    EXPECT_EQ(On("English", "PrivacyPolicy.loading"), "");
    EXPECT_EQ(LogLinesContaining("\"PrivacyPolicy.loading\" in the English table"), 1u);
    EXPECT_EQ(PrivacyLocalizator::GetTextValueForLanguage("PrivacyPolicy.Apply", static_cast<Lang>(32)), "");
    EXPECT_EQ(LogLinesContaining("no table for language 32"), 1u);
}

TEST_F(PrivacyLocalizatorTest, TheBuiltInPolicyFollowsTheDeviceWhereThereIsABodyAndIsEnglishElsewhere) {
    const auto body = [&](const std::string& device) {
        Forget();
        platform.SetLanguage(device, "");
        return PrivacyLocalizator::BuiltInPolicy(platform);
    };
    const std::string english = body("English");
    const std::string russian = body("Russian");
    EXPECT_EQ(english.rfind("Privacy Policy of Purrlens Prank\n", 0), 0u);
    EXPECT_EQ(russian.rfind("Политика конфиденциальности", 0), 0u);
    EXPECT_EQ(body("Ukrainian"), russian);
    EXPECT_EQ(body("German"), english) << "a table without a body shows the English one";
    EXPECT_EQ(PrivacyLocalizator::activeLanguage, Lang::Germany) << "the language is still settled";
    EXPECT_EQ(LogLinesContaining("PrivacyLocalizator"), 0u);
    // Both bodies tell that the face is looked for on the device and that nothing leaves it.
    EXPECT_NE(english.find("looks for a face in it, on your device only"), std::string::npos);
    EXPECT_NE(russian.find("ищет на нём лицо — только на вашем устройстве"), std::string::npos);
}

}  // namespace
}  // namespace purrlens
