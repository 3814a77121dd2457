#pragma once

#include <string>

#include "services/analytics/analytics_settings.hpp"
#include "services/interfaces/i_analytics_logger.hpp"

namespace OrvaneAnalytics {

// Writes the package's messages to the engine log, only while the settings switch logging on.
class AnalyticsLogger final : public IAnalyticsLogger {
public:
    static constexpr const char* Prefix = "[IAnalytics] ";

    [[noreturn]] void ThrowNotSetupException() override;
    void Log(const std::string& s, const ParameterMap& parameters) override;
    void SetSettings(const AnalyticsSettings& analyticsSettings) override { _settings = analyticsSettings; }
    void LogWithoutFormat(const std::string& s) override;

    // The message of the missing-asset error.
    static std::string NotSetupMessage();

private:
    AnalyticsSettings _settings;
};

}  // namespace OrvaneAnalytics
