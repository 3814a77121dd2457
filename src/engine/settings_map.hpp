#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace purrlens {

using SettingValue = std::variant<int, float, std::string>;

// The typed key -> value map behind every settings store. A read with the wrong type gives the
// default, exactly as an absent key does.
class SettingsMap final {
public:
    using Values = std::map<std::string, SettingValue, std::less<>>;

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    const SettingValue* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    void Set(std::string_view key, SettingValue value);
    // True when the key was there.
    bool Erase(std::string_view key);

    const Values& All() const { return _values; }
    void Replace(Values values) { _values = std::move(values); }

private:
    template <typename T>
    const T* FindAs(std::string_view key) const {
        const SettingValue* value = Find(key);
        return value ? std::get_if<T>(value) : nullptr;
    }

    Values _values;
};

}  // namespace purrlens
