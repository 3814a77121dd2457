#pragma once

#include <string>

#include "engine/multicast.hpp"
#include "services/interfaces/parameter_map.hpp"

namespace OrvaneAnalytics {

// One analytics back end.
class IAnalyticsModule {
public:
    virtual ~IAnalyticsModule() = default;

    virtual void Initialize() = 0;
    virtual void Send(const std::string& s, const ParameterMap& parameters) = 0;
    // Event OnInitialize: raised once the module is ready to take events.
    virtual void AddOnInitialize(const purrlens::Delegate<>& callback) = 0;
    virtual void RemoveOnInitialize(const purrlens::Delegate<>& callback) = 0;

protected:
    IAnalyticsModule() = default;
    IAnalyticsModule(const IAnalyticsModule&) = default;
    IAnalyticsModule& operator=(const IAnalyticsModule&) = default;
};

}  // namespace OrvaneAnalytics
