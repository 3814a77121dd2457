#pragma once

#include "services/interfaces/i_analytics.hpp"

namespace OrvaneAnalytics {

// IAnalytics without back ends: nothing is sent, every send writes a warning.
class AnalyticsDummy final : public IAnalytics {
public:
    void Initialize() override;
    void Send(const std::string& s, ParameterMap& parameters, bool withoutBaseParameters) override;
    void Send(const std::string& s, bool withoutBaseParameters) override;
    bool ShouldSendSessionStart() override { return false; }
    bool IsFirstLaunch() override { return _isFirstLaunch; }
    void SetIsFirstLaunch(bool value) override { _isFirstLaunch = value; }
    void AddOnInitialize(const purrlens::Delegate<>& callback) override { _onInitialize.Add(callback); }
    void RemoveOnInitialize(const purrlens::Delegate<>& callback) override { _onInitialize.Remove(callback); }

private:
    bool _isFirstLaunch = false;
    purrlens::Multicast<> _onInitialize;
};

}  // namespace OrvaneAnalytics
