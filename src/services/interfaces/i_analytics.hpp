#pragma once

#include <string>

#include "engine/multicast.hpp"
#include "services/interfaces/parameter_map.hpp"

namespace OrvaneAnalytics {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void Initialize() = 0;
    // The map itself receives the common parameters before it goes to every back end.
    virtual void Send(const std::string& s, ParameterMap& parameters, bool withoutBaseParameters) = 0;
    virtual void Send(const std::string& s, bool withoutBaseParameters) = 0;
    virtual bool ShouldSendSessionStart() = 0;
    virtual bool IsFirstLaunch() = 0;
    virtual void SetIsFirstLaunch(bool value) = 0;
    // Event OnInitialize: raised once when the service is ready.
    virtual void AddOnInitialize(const purrlens::Delegate<>& callback) = 0;
    virtual void RemoveOnInitialize(const purrlens::Delegate<>& callback) = 0;

protected:
    IAnalytics() = default;
    IAnalytics(const IAnalytics&) = default;
    IAnalytics& operator=(const IAnalytics&) = default;
};

}  // namespace OrvaneAnalytics
