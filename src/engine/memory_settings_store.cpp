/*
 * Passes typed reads and writes straight to the inherited `_values`, so a value set here can be
 * read back at once, without waiting for a commit. Nothing here touches a disk.
 */
#include "engine/memory_settings_store.hpp"

namespace purrlens {

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return _values.GetFloat(key, defaultValue);
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _values.GetString(key, defaultValue);
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
    _values.Set(key, value);
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) {
    _values.Set(key, value);
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    // The view may point into a buffer that the caller soon reuses, so an owned string is made for
    // the store.
    _values.Set(key, std::string(value));
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
    return _values.Has(key);
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    _values.Erase(key);
}

}  // namespace purrlens
