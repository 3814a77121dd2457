#pragma once

#include "engine/settings_store.hpp"
#include "store/settings_map.hpp"

namespace purrlens {

// The typed get and set of every store: all of them read and write an in-memory copy, and differ
// only in how a commit makes its changes durable.
class CachedSettingsStore : public SettingsStore {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const final;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const final;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const final;

    void SetInt(std::string_view key, int value) final;
    void SetFloat(std::string_view key, float value) final;
    void SetString(std::string_view key, std::string_view value) final;

    bool HasKey(std::string_view key) const final;
    void DeleteKey(std::string_view key) final;
    bool HasUncommittedChanges() const final { return _values.HasChanges(); }

protected:
    SettingsMap& values() { return _values; }

private:
    SettingsMap _values;
};

}  // namespace purrlens
