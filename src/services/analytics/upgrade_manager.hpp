/*
 * Keeps an upgrade count under one key of a settings store it borrows, behind the IUpgradeManager
 * interface.
 */
#pragma once

#include <cstdint>

#include "services/interfaces/i_upgrade_manager.hpp"

namespace purrlens {
class SettingsStore;
}

namespace OrvaneAnalytics {

// Counts upgrades in the store.
class UpgradeManager final : public IUpgradeManager {
public:
    static constexpr const char* UpgradeCountKey = "UpgradeCount";

    explicit UpgradeManager(purrlens::SettingsStore& store) : _store(store) {}

    std::int32_t GetUpgradesCount() override { return UpgradeCount(); }
    void IncrementUpgradeCount() override;

    std::int32_t UpgradeCount() const;
    void SetUpgradeCount(std::int32_t value);

private:
    // Not owned: the store has to outlive this manager.
    purrlens::SettingsStore& _store;
};

}  // namespace OrvaneAnalytics
