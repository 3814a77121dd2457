/*
 * Reads and writes typed values in the settings store, treating a damaged value as if it were
 * absent. The Find functions first ask whether the key exists, then check type and content, and
 * log a value they refuse. The Read functions put the caller's default in place of an empty
 * result. Booleans and time stamps are stored as text, so they pass through the string check
 * before they are parsed, and the Write functions produce text that the matching reads accept.
 */
#include "game/state/game_keys.hpp"

#include <cctype>

#include "engine/log.hpp"
#include "engine/settings_store.hpp"
#include "engine/ticks.hpp"

namespace purrlens::GameKeys {
namespace {

void Unusable(std::string_view key, std::string_view expected) {
    Log::Warning("Stored value " + Log::Quote(key) + " is not " + std::string(expected) +
                 "; it counts as absent");
}

// The cast to unsigned char is needed because tolower is undefined for negative char values, which
// bytes above 127 can be.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The result is a view into the caller's characters, so it must not outlive them. Text of spaces
// alone becomes empty.
std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The text of a present key, or nullopt when it holds another type.
std::optional<std::string> StoredText(const SettingsStore& store, std::string_view key) {
    // A stored "a" answers "a" to both reads and is accepted. A value of another type answers "a"
    // and then "b", and is refused.
    std::string a = store.GetString(key, "a");
    if (a != store.GetString(key, "b")) return std::nullopt;
    return a;
}

}  // namespace

std::string IndexedKey(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

// The store answers a read of the wrong type with the default, so a value is only really there
// when two different defaults give the same answer.
std::optional<int> FindInt(const SettingsStore& store, std::string_view key) {
    if (!store.HasKey(key)) return std::nullopt;
    const int a = store.GetInt(key, 0);
    // A real 0 answers 0 both times and passes; a value of another type answers 0 and then 1. One
    // read alone could not tell the two apart.
    if (a != store.GetInt(key, 1)) {
        Unusable(key, "a whole number");
        return std::nullopt;
    }
    return a;
}

std::optional<float> FindFloat(const SettingsStore& store, std::string_view key) {
    if (!store.HasKey(key)) return std::nullopt;
    const float a = store.GetFloat(key, 0.0f);
    // NaN compares unequal even to itself, so the same test that finds a wrong type also keeps it
    // out.
    if (a != store.GetFloat(key, 1.0f)) {  // also refuses NaN
        Unusable(key, "a number");
        return std::nullopt;
    }
    return a;
}

std::optional<std::string> FindString(const SettingsStore& store, std::string_view key) {
    if (!store.HasKey(key)) return std::nullopt;
    auto text = StoredText(store, key);
    if (!text) Unusable(key, "text");
    return text;
}

std::optional<bool> FindBool(const SettingsStore& store, std::string_view key) {
    if (!store.HasKey(key)) return std::nullopt;
    const auto text = StoredText(store, key);
    // Text of the wrong type and text that does not parse both end as an empty value, so one log
    // line covers the two cases.
    const auto value = text ? ParseBool(*text) : std::nullopt;
    if (!value) Unusable(key, "\"True\" or \"False\"");
    return value;
}

std::optional<std::int64_t> FindStamp(const SettingsStore& store, std::string_view key) {
    if (!store.HasKey(key)) return std::nullopt;
    const auto text = StoredText(store, key);
    const auto ticks = text ? ParseTicks(*text) : std::nullopt;
    // The range test comes after parsing, so text that is a valid number but lies outside the
    // calendar is refused too. Both 0 and kMaxStampTicks are accepted.
    if (!ticks || *ticks < 0 || *ticks > kMaxStampTicks) {
        Unusable(key, "a time stamp");
        return std::nullopt;
    }
    return ticks;
}

int ReadInt(const SettingsStore& store, std::string_view key, int defaultValue) {
    return FindInt(store, key).value_or(defaultValue);
}

bool ReadBool(const SettingsStore& store, std::string_view key, bool defaultValue) {
    return FindBool(store, key).value_or(defaultValue);
}

void WriteBool(SettingsStore& store, std::string_view key, bool value) {
    store.SetString(key, BoolText(value));
}

// Nothing is checked on writing: a negative or too large number is stored, and FindStamp refuses
// it at the next read.
void WriteStamp(SettingsStore& store, std::string_view key, std::int64_t ticks) {
    store.SetString(key, std::to_string(ticks));
}

}  // namespace purrlens::GameKeys
