/*
 * Reads and writes the upgrade count straight through the settings store, with no copy in memory;
 * a missing key reads as zero.
 */
#include "services/analytics/upgrade_manager.hpp"

#include <limits>
#include <string>

#include "engine/log.hpp"
#include "engine/settings_store.hpp"

namespace OrvaneAnalytics {

std::int32_t UpgradeManager::UpgradeCount() const {
    return _store.GetInt(UpgradeCountKey, 0);
}

void UpgradeManager::SetUpgradeCount(std::int32_t value) {
    _store.SetInt(UpgradeCountKey, value);
}

void UpgradeManager::IncrementUpgradeCount() {
    const auto count = UpgradeCount();
    // Stops at the largest count instead of overflowing.
    SetUpgradeCount(count == std::numeric_limits<std::int32_t>::max() ? count : count + 1);
    // Reads the count back, so the log shows what the store now holds.
    purrlens::Log::Info("[IUpgradeManager] IncrementUpgradeCount To " + std::to_string(UpgradeCount()));
}

}  // namespace OrvaneAnalytics
