/*
 * Finds privacy texts by key in per-language maps built once from the compiled tables.
 * GetTextValue settles the active language from the device and hands over to
 * GetTextValueForLanguage, which searches that one table and logs a miss. BuiltInPolicy settles
 * the language the same way but searches by itself first, so that a table without a body leads to
 * the English one. The active language and its flag are static, so all callers share them.
 */
#include "localisation/privacy_localizator.hpp"

#include <map>

#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "localisation/privacy_text_tables.hpp"

namespace purrlens {
namespace {

using Lang = PrivacyLocalizator::Language;
using KeyMap = std::map<std::string, std::string, std::less<>>;

const std::map<Lang, KeyMap>& LocalizedTexts() {
    // The lambda runs once, on the first call; later calls return the same maps, so references and
    // iterators into them stay valid.
    static const std::map<Lang, KeyMap> _localizedTexts = [] {
        std::map<Lang, KeyMap> maps;
        for (const auto& table : PrivacyTextTables::All()) {
            KeyMap& texts = maps[table.language];
            // The first text is kept if a key stands twice for one language.
            for (const auto& e : table.texts) texts.emplace(e.key, e.value);
        }
        return maps;
    }();
    return _localizedTexts;
}

// Device languages that have a table of their own. Some near neighbours deliberately read another
// table: Ukrainian the Russian one and Turkish the Thai one; Italian and Hungarian stay English.
const std::map<std::string, Lang, std::less<>>& DeviceLanguages() {
    static const std::map<std::string, Lang, std::less<>> languages = {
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
    };
    return languages;
}

}  // namespace

std::string PrivacyLocalizator::GetTextValue(std::string_view key, const Platform& device) {
    // Setting activeLanguage alone does not last: the first lookup overwrites it unless
    // LanguageDefined is already true.
    if (!LanguageDefined) {
        activeLanguage = LanguageFor(device.DeviceLanguage());
        LanguageDefined = true;
    }
    return GetTextValueForLanguage(key, activeLanguage);
}

std::string PrivacyLocalizator::GetTextValueForLanguage(std::string_view key, Language lang) {
    const auto& maps = LocalizedTexts();
    const auto table = maps.find(lang);
    if (table == maps.end()) {
        Log::Error("PrivacyLocalizator: no table for " + Name(lang) + " (key \"" + std::string(key) + "\")");
        return {};
    }
    const auto text = table->second.find(key);
    if (text == table->second.end()) {
        Log::Error("PrivacyLocalizator: no text \"" + std::string(key) + "\" in the " + Name(lang) +
                   " table");
        return {};
    }
    return text->second;
}

std::string PrivacyLocalizator::BuiltInPolicy(const Platform& device) {
    constexpr std::string_view kBody = "PrivacyPolicy.Body";
    GetTextValue("PrivacyPolicy.Loading", device);  // settles the language on a first lookup
    const auto& maps = LocalizedTexts();
    // Searches the map directly, because GetTextValueForLanguage would log an error for a table
    // without a body.
    if (const auto table = maps.find(activeLanguage); table != maps.end())
        if (const auto text = table->second.find(kBody); text != table->second.end()) return text->second;
    // With Polish active, for example, the table is found but has no body, so the search ends
    // here.
    return GetTextValueForLanguage(kBody, Language::English);
}

PrivacyLocalizator::Language PrivacyLocalizator::LanguageFor(std::string_view deviceLanguage) {
    const auto& languages = DeviceLanguages();
    const auto it = languages.find(deviceLanguage);
    // The match is exact, case included: "Polish" selects its table, while "polish" gives English.
    return it == languages.end() ? Language::English : it->second;
}

std::string PrivacyLocalizator::Name(Language lang) {
    for (const auto& table : PrivacyTextTables::All())
        if (table.language == lang) return std::string(table.name);
    // A value with no row in the tables, such as 40, comes out as "language 40".
    return "language " + std::to_string(static_cast<std::int32_t>(lang));
}

}  // namespace purrlens
