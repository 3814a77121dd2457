#pragma once

#include <string>
#include <vector>

namespace purrlens {

// Turns the desktop's preferred locales into what the game asks the device for: an English
// language name ("Russian", "ChineseSimplified", "Unknown") and a "ru-RU" style code.
class LocaleNames final {
public:
    struct Preferred {
        std::string language;  // ISO 639 code as the system gives it ("ru", "zh", "C")
        std::string country;   // ISO 3166 code or empty
    };
    struct Device {
        std::string language = "English";
        std::string code;  // empty when no locale is known
        bool operator==(const Device&) const = default;
    };

    // The first usable entry decides; with none (no LANG / LANGUAGE, or only "C") it is English.
    static Device FromPreferred(const std::vector<Preferred>& locales);
    // "ru", "ru-RU", "ru_RU.UTF-8" and the like, as given on the command line.
    static Device FromCode(const std::string& code);
    // The English name of one language code; "Unknown" for a code that names no listed language.
    static std::string LanguageName(const std::string& language, const std::string& country);
    // The locales SDL reports for this session.
    static std::vector<Preferred> SystemPreferred();
};

}  // namespace purrlens
