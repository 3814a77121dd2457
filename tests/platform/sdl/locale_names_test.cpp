/*
 * Checks how a device locale becomes an English language name and a hyphenated code. One route
 * takes a list of language and country pairs, another a single code string, and a third reads the
 * process environment and feeds its result into the first. The table cases are independent of each
 * other, while the environment test changes variables that the whole process shares.
 */
#include "platform/sdl/locale_names.hpp"

#include <gtest/gtest.h>

namespace purrlens {
namespace {

struct Case {
    std::vector<LocaleNames::Preferred> locales;
    LocaleNames::Device expected;
};

// GoogleTest finds this by the type of its argument and uses it to name the failing case.
void PrintTo(const Case& c, std::ostream* os) {
    for (const auto& l : c.locales) *os << l.language << "_" << l.country << " ";
}

class PreferredLocales : public ::testing::TestWithParam<Case> {};

TEST_P(PreferredLocales, NameTheLanguageInEnglishAndGiveTheCode) {
    EXPECT_EQ(LocaleNames::FromPreferred(GetParam().locales), GetParam().expected);
}

// The language is lower-cased and the country upper-cased, so {"RU", "ru"} gives "ru-RU". An
// unlisted language keeps its code and only its name becomes "Unknown".
INSTANTIATE_TEST_SUITE_P(
    SdlLocales, PreferredLocales,
    ::testing::Values(Case{{{"ru", "RU"}}, {"Russian", "ru-RU"}}, Case{{{"en", "US"}}, {"English", "en-US"}},
                      Case{{{"uk", "UA"}}, {"Ukrainian", "uk-UA"}}, Case{{{"de", ""}}, {"German", "de"}},
                      Case{{{"zh", "TW"}}, {"ChineseTraditional", "zh-TW"}},
                      Case{{{"zh", "CN"}}, {"ChineseSimplified", "zh-CN"}},
                      Case{{{"zh", ""}}, {"Chinese", "zh"}}, Case{{{"sr", "RS"}}, {"SerboCroatian", "sr-RS"}},
                      Case{{{"iw", "IL"}}, {"Hebrew", "iw-IL"}}, Case{{{"nb", "NO"}}, {"Norwegian", "nb-NO"}},
                      Case{{{"RU", "ru"}}, {"Russian", "ru-RU"}}, Case{{{"xx", "YY"}}, {"Unknown", "xx-YY"}},
                      // Nothing set, or only the C locale: English without a code.
                      Case{{}, {"English", ""}}, Case{{{"C", ""}}, {"English", ""}},
                      Case{{{"POSIX", ""}}, {"English", ""}},
                      // The first real language wins.
                      Case{{{"C", ""}, {"fr", "CA"}, {"ru", "RU"}}, {"French", "fr-CA"}},
                      // A malformed country is dropped, not copied.
                      Case{{{"ru", "R1"}}, {"Russian", "ru"}}));

TEST(LocaleNames, CommandLineCodesInTheirUsualSpellings) {
    EXPECT_EQ(LocaleNames::FromCode("ru"), (LocaleNames::Device{"Russian", "ru"}));
    // The encoding after the dot is cut and the underscore becomes a hyphen.
    EXPECT_EQ(LocaleNames::FromCode("ru_RU.UTF-8"), (LocaleNames::Device{"Russian", "ru-RU"}));
    EXPECT_EQ(LocaleNames::FromCode("en-GB"), (LocaleNames::Device{"English", "en-GB"}));
    EXPECT_EQ(LocaleNames::FromCode("de_DE@euro"), (LocaleNames::Device{"German", "de-DE"}));
    EXPECT_EQ(LocaleNames::FromCode(""), (LocaleNames::Device{"English", ""}));
    // Digits are no language code, so the result equals that of an empty string.
    EXPECT_EQ(LocaleNames::FromCode("12"), (LocaleNames::Device{"English", ""}));
}

TEST(LocaleNames, SystemLocalesFollowLang) {
    setenv("LANG", "ru_RU.UTF-8", 1);
    // LANGUAGE and LC_ALL take precedence over LANG, so both must be gone for LANG to decide.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    EXPECT_EQ(LocaleNames::FromPreferred(LocaleNames::SystemPreferred()),
              (LocaleNames::Device{"Russian", "ru-RU"}));
    unsetenv("LANG");
    EXPECT_EQ(LocaleNames::FromPreferred(LocaleNames::SystemPreferred()),
              (LocaleNames::Device{"English", ""}));
}

}  // namespace
}  // namespace purrlens
