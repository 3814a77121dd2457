#pragma once

#include <string>

#include "services/interfaces/parameter_map.hpp"

namespace OrvaneAnalytics {

// Defined by the analytics package; the logger only keeps it.
struct AnalyticsSettings;

class IAnalyticsLogger {
public:
    virtual ~IAnalyticsLogger() = default;

    [[noreturn]] virtual void ThrowNotSetupException() = 0;
    virtual void Log(const std::string& s, const ParameterMap& parameters) = 0;
    virtual void SetSettings(const AnalyticsSettings& analyticsSettings) = 0;
    virtual void LogWithoutFormat(const std::string& s) = 0;

    // Raises an error of the requested kind with message s, whether logging is on or not.
    template <typename T>
    [[noreturn]] void ThrowException(const std::string& s) {
        throw T(s);
    }

protected:
    IAnalyticsLogger() = default;
    IAnalyticsLogger(const IAnalyticsLogger&) = default;
    IAnalyticsLogger& operator=(const IAnalyticsLogger&) = default;
};

}  // namespace OrvaneAnalytics
