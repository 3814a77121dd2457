/*
 * Checks that the upgrade count is kept in the settings store and stops at the largest int.
 */
#include "services/analytics/upgrade_manager.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/log.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens::test {
namespace {

TEST(UpgradeManager, CountsInTheStoreAndLogsTheNewCount) {
    MemorySettingsStore store;
    store.SetInt("UpgradeCount", 4);
    OrvaneAnalytics::UpgradeManager upgrades(store);
    Log::ClearRecent();
    upgrades.IncrementUpgradeCount();
    EXPECT_EQ(upgrades.GetUpgradesCount(), 5);
    EXPECT_EQ(store.GetInt("UpgradeCount"), 5);
    EXPECT_EQ(Log::Recent(), std::vector<std::string>{"info: [IUpgradeManager] IncrementUpgradeCount To 5"});

    // The store is changed directly, so the manager must work from the stored value. One more
    // would overflow a signed int, so the count stays put.
    store.SetInt("UpgradeCount", std::numeric_limits<int>::max());
    upgrades.IncrementUpgradeCount();
    EXPECT_EQ(upgrades.GetUpgradesCount(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace purrlens::test
