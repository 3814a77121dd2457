#pragma once

#include <cstdint>

namespace OrvaneAnalytics {

class ISessionManager {
public:
    virtual ~ISessionManager() = default;

    virtual std::int32_t GetSessionNumber() = 0;
    virtual bool ShouldSendSessionStart() = 0;

protected:
    ISessionManager() = default;
    ISessionManager(const ISessionManager&) = default;
    ISessionManager& operator=(const ISessionManager&) = default;
};

}  // namespace OrvaneAnalytics
