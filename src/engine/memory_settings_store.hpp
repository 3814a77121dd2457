#pragma once

#include "engine/settings_map.hpp"
#include "engine/settings_store.hpp"

namespace purrlens {

// A store that lives only as long as the object: for tests. Commit has nothing to do.
class MemorySettingsStore final : public SettingsStore {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    void Commit() override {}

private:
    SettingsMap _values;
};

}  // namespace purrlens
