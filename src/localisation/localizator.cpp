/*
 * Looks up screen texts and sprite paths by key in per-language maps that are built once from the
 * UI tables. Texts and sprites go through the same search, which reads the active language on
 * every call, so a change of language affects later lookups without rebuilding anything. A counted
 * text only picks a key suffix and then becomes an ordinary text lookup.
 */
#include "localisation/localizator.hpp"

#include <map>
#include <span>

#include "engine/log.hpp"
#include "localisation/table_entry.hpp"
#include "localisation/ui_tables.hpp"

namespace purrlens {
namespace {

using KeyMap = std::map<std::string, std::string, std::less<>>;
using LanguageMap = std::map<Language, KeyMap>;

KeyMap ToMap(std::span<const TableEntry> entries) {
    KeyMap map;
    // emplace keeps an entry that is already there, so of two rows with the same key the first one
    // wins.
    for (const auto& e : entries) map.emplace(e.key, e.value);
    return map;
}

struct Tables {
    LanguageMap _localizedTexts;
    LanguageMap _localizedSprites;
};

const Tables& Get() {
    static const Tables tables{
        {{Language::ENG, ToMap(UiTables::EnglishTexts())}, {Language::RUS, ToMap(UiTables::RussianTexts())}},
        {{Language::ENG, ToMap(UiTables::EnglishSprites())},
         {Language::RUS, ToMap(UiTables::RussianSprites())}},
    };
    return tables;
}

std::string LanguageName(Language language) {
    switch (language) {
        case Language::ENG:
            return "ENG";
        case Language::RUS:
            return "RUS";
    }
    return "language " + std::to_string(static_cast<int>(language));
}

const std::string* Find(const LanguageMap& maps, std::string_view key, const char* what) {
    const auto language = maps.find(Localizator::ActiveLanguage);
    if (language == maps.end()) {
        Log::Error("Localizator: no " + std::string(what) + " table for " +
                   LanguageName(Localizator::ActiveLanguage) + " (key \"" + std::string(key) + "\")");
        return nullptr;
    }
    const auto entry = language->second.find(key);
    if (entry == language->second.end()) {
        Log::Error("Localizator: no " + std::string(what) + " \"" + std::string(key) + "\" in the " +
                   LanguageName(Localizator::ActiveLanguage) + " table");
        return nullptr;
    }
    // Points into the static tables, so it stays valid after the return; the getters copy the
    // string before handing it out.
    return &entry->second;
}

}  // namespace

std::string Localizator::GetTextValue(std::string_view key) {
    const std::string* text = Find(Get()._localizedTexts, key, "text");
    return text ? *text : std::string();
}

std::string Localizator::GetCountedTextValue(std::string_view key, long long n) {
    const long long units = n < 0 ? -n : n;
    const char* form = "_many";
    if (ActiveLanguage == Language::RUS) {
        // Russian goes by the last digit, except in the teens: 21 takes _one but 11 takes _many,
        // and 22 takes _few but 12 takes _many, as do 0 and 5.
        const long long lastTwo = units % 100, last = units % 10;
        if (last == 1 && lastTwo != 11)
            form = "_one";
        else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
            form = "_few";
    } else if (units == 1) {
        form = "_one";
    }
    return GetTextValue(std::string(key) + form);
}

std::optional<std::string> Localizator::GetSpriteValue(std::string_view key) {
    const std::string* sprite = Find(Get()._localizedSprites, key, "sprite");
    if (!sprite) return std::nullopt;
    return *sprite;
}

}  // namespace purrlens
