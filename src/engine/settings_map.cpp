/*
 * Looks up and changes typed settings in an ordered map, where the stored type must match the type
 * asked for.
 */
#include "engine/settings_map.hpp"

namespace purrlens {

int SettingsMap::GetInt(std::string_view key, int defaultValue) const {
    const int* value = FindAs<int>(key);
    return value ? *value : defaultValue;
}

// Nothing is converted: a stored int 3 read as a float gives the default.
float SettingsMap::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = FindAs<float>(key);
    return value ? *value : defaultValue;
}

std::string SettingsMap::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = FindAs<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

// The pointer stays good until the key is erased or the whole map replaced.
const SettingValue* SettingsMap::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

// Overwriting may change the type, after which reads with the old type give their default.
void SettingsMap::Set(std::string_view key, SettingValue value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

bool SettingsMap::Erase(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return false;
    _values.erase(it);
    return true;
}

}  // namespace purrlens
