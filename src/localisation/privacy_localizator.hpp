#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace purrlens {

class Platform;

// The privacy windows' texts, in more languages than the game's own screens. The language is taken
// from the device on the first lookup and kept for the life of the process.
class PrivacyLocalizator final {
public:
    PrivacyLocalizator() = delete;

    // The values are fixed; ChineseTraditional came last and so carries 31.
    enum class Language : std::int32_t {
        English = 0,
        Russian = 1,
        Azerbaidjan = 2,
        Arabic = 3,
        Vengerski = 4,
        Vietnam = 5,
        Greek = 6,
        Ivrit = 7,
        Indonesian = 8,
        Spanish = 9,
        Italian = 10,
        ChineeseSimplified = 11,
        ChineseTraditional = 31,
        Korean = 12,
        Latvian = 13,
        Litva = 14,
        Germany = 15,
        Niderland = 16,
        Polish = 17,
        Portuguese = 18,
        Romanian = 19,
        Serbian = 20,
        Slovenia = 21,
        Thai = 22,
        Turkish = 23,
        French = 24,
        Hindi = 25,
        Horvatski = 26,
        Czhech = 27,
        Sweden = 28,
        Estonian = 29,
        Japan = 30,
    };

    static inline Language activeLanguage = Language::English;
    static inline bool LanguageDefined = false;

    // The text of `key` in the active language; the first call reads the device's language.
    // Empty (and one error log line) when the active table lacks the key.
    static std::string GetTextValue(std::string_view key, const Platform& device);
    // The text of `key` in `lang`, leaving the active language alone.
    static std::string GetTextValueForLanguage(std::string_view key, Language lang);
    // The built-in policy body in the active language, or the English one where that table has
    // none (the other tables are short, and that is no fault worth a log line).
    static std::string BuiltInPolicy(const Platform& device);
    // The table a device language (an English name as Platform::DeviceLanguage gives it) selects.
    static Language LanguageFor(std::string_view deviceLanguage);
    // The member's name ("Germany"), or the number for a value outside the enumeration.
    static std::string Name(Language lang);
};

}  // namespace purrlens
