/*
 * Formats analytics messages for the engine log and drops them while logging is off in the
 * settings. The missing-asset error does not depend on those settings, so it can be raised before
 * SetSettings is called.
 */
#include "services/analytics/analytics_logger.hpp"

#include "engine/log.hpp"
#include "services/analytics/orvane_analytics_exception.hpp"

namespace OrvaneAnalytics {

std::string AnalyticsLogger::NotSetupMessage() {
    return "File not found - Orvane Analytics Settings.asset\n"
           "Please, setup through Orvane/Create Analytics Settings menu\n";
}

void AnalyticsLogger::ThrowNotSetupException() {
    throw OrvaneAnalyticsException(NotSetupMessage());
}

void AnalyticsLogger::Log(const std::string& s, const ParameterMap& parameters) {
    if (!_settings.IsLoggerEnabled) return;
    std::string joined;
    // Each pair ends with its separator, so texts a = x and b = y are logged as "[a : x, b : y,
    // ]".
    for (const auto& [name, value] : parameters) joined += name + " : " + value.ToText() + ", ";
    purrlens::Log::Info(std::string(Prefix) + "Send Event: " + s + " Parameters: [" + joined + "]");
}

void AnalyticsLogger::LogWithoutFormat(const std::string& s) {
    if (_settings.IsLoggerEnabled) purrlens::Log::Info(std::string(Prefix) + s);
}

}  // namespace OrvaneAnalytics
