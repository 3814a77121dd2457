/*
 * Passes typed reads and writes to one in-memory SettingsMap, which also tracks the changed keys.
 * A value is readable as soon as it is set, but making it durable is left to the Commit of a
 * derived store, which reaches the map through values().
 */
#include "store/cached_settings_store.hpp"

namespace purrlens {

int CachedSettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}

float CachedSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return _values.GetFloat(key, defaultValue);
}

std::string CachedSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _values.GetString(key, defaultValue);
}

void CachedSettingsStore::SetInt(std::string_view key, int value) {
    _values.SetInt(key, value);
}

void CachedSettingsStore::SetFloat(std::string_view key, float value) {
    _values.SetFloat(key, value);
}

void CachedSettingsStore::SetString(std::string_view key, std::string_view value) {
    _values.SetString(key, value);
}

bool CachedSettingsStore::HasKey(std::string_view key) const {
    return _values.Has(key);
}

void CachedSettingsStore::DeleteKey(std::string_view key) {
    // Deleting an absent key adds nothing to commit.
    _values.Erase(key);
}

}  // namespace purrlens
