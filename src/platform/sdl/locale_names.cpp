/*
 * Maps locale codes to a language name and a normalised code. Both the session's list from SDL and
 * a single code string end up in FromPreferred, which takes the first entry whose language looks
 * like a real code. LanguageName then picks the name, treating Chinese apart because its name
 * depends on the country.
 */
#include "platform/sdl/locale_names.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace purrlens {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The length bounds are inclusive, and a digit or separator anywhere makes the text fail.
bool IsLetters(const std::string& text, std::size_t minLength, std::size_t maxLength) {
    return text.size() >= minLength && text.size() <= maxLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

// The system languages a phone engine names, by ISO 639 code (old and new codes alike).
const std::map<std::string, std::string>& Names() {
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
        {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
        {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
        {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
        {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
        {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"no", "Norwegian"},
        {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
        {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
        {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
        {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
    };
    return names;
}

}  // namespace

std::string LocaleNames::LanguageName(const std::string& language, const std::string& country) {
    const std::string code = Lower(language);
    // Chinese is not in the table: "zh" with "tw" gives ChineseTraditional, with "SG"
    // ChineseSimplified, and with no country or another one plain "Chinese".
    if (code == "zh") {
        const std::string region = Upper(country);
        if (region == "TW" || region == "HK" || region == "MO") return "ChineseTraditional";
        if (region == "CN" || region == "SG") return "ChineseSimplified";
        return "Chinese";
    }
    const auto it = Names().find(code);
    return it == Names().end() ? "Unknown" : it->second;
}

LocaleNames::Device LocaleNames::FromPreferred(const std::vector<Preferred>& locales) {
    for (const auto& locale : locales) {
        // "C" and "POSIX" say nothing about a language.
        if (!IsLetters(locale.language, 2, 3)) continue;
        Device device;
        // A well-formed code that the table lacks still ends the search: its name is "Unknown" and
        // later entries are not tried.
        device.language = LanguageName(locale.language, locale.country);
        device.code = Lower(locale.language);
        // A country that is not two or three letters is left out of the code, so "es" with "419"
        // gives just "es".
        if (IsLetters(locale.country, 2, 3)) {
            device.code += '-';
            device.code += Upper(locale.country);
        }
        return device;
    }
    // The defaults of Device apply here: "English" with an empty code, which differs from the
    // "Unknown" of an unlisted language.
    return {};
}

LocaleNames::Device LocaleNames::FromCode(const std::string& code) {
    // Encoding and modifier are cut first: "ru_RU.UTF-8" becomes "ru_RU", then splits into "ru"
    // and "RU" and comes out as "Russian" with "ru-RU". Without a separator the whole rest is the
    // language.
    std::string rest = code.substr(0, code.find_first_of(".@"));
    const auto separator = rest.find_first_of("-_");
    Preferred locale;
    locale.language = rest.substr(0, separator);
    if (separator != std::string::npos) locale.country = rest.substr(separator + 1);
    return FromPreferred({locale});
}

std::vector<LocaleNames::Preferred> LocaleNames::SystemPreferred() {
    std::vector<Preferred> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // SDL ends the array with an entry whose language is null, and a country may be null too. The
    // strings are copied before SDL_free releases the array.
    for (const SDL_Locale* l = locales; l->language; ++l)
        out.push_back({l->language, l->country ? l->country : ""});
    SDL_free(locales);
    return out;
}

}  // namespace purrlens
