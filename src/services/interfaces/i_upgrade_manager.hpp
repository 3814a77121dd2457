#pragma once

#include <cstdint>

namespace OrvaneAnalytics {

class IUpgradeManager {
public:
    virtual ~IUpgradeManager() = default;

    virtual std::int32_t GetUpgradesCount() = 0;
    virtual void IncrementUpgradeCount() = 0;

protected:
    IUpgradeManager() = default;
    IUpgradeManager(const IUpgradeManager&) = default;
    IUpgradeManager& operator=(const IUpgradeManager&) = default;
};

}  // namespace OrvaneAnalytics
