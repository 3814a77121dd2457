/*
 * Compares the logger's output word for word with the recent lines kept by the engine log, and
 * checks the exceptions it raises. Settings switch the output on or off; the throwing methods
 * ignore that switch.
 */
#include "services/analytics/analytics_logger.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log.hpp"
#include "services/analytics/orvane_analytics_exception.hpp"

namespace purrlens::test {
namespace {

using OrvaneAnalytics::AnalyticsLogger;
using OrvaneAnalytics::AnalyticsSettings;
using OrvaneAnalytics::ParameterMap;
using OrvaneAnalytics::ParameterValue;

// Gives each test a logger with its settings applied, differing only in the output switch.
AnalyticsLogger Logger(bool enabled) {
    AnalyticsLogger logger;
    AnalyticsSettings settings;
    settings.IsLoggerEnabled = enabled;
    logger.SetSettings(settings);
    return logger;
}

TEST(AnalyticsLogger, WritesEventsInTheirFormatOnlyWhenEnabled) {
    Log::ClearRecent();
    auto on = Logger(true);
    // Each pair is followed by a comma and a space, the last one too, so this map ends in
    // "test_win, ]" and an empty one gives "[]".
    on.Log("x", ParameterMap{{"a", 5}, {"price", 0.25}, {"group", ParameterValue::Other("test_win")}});
    on.Log("empty", ParameterMap{});
    on.LogWithoutFormat("AgentVersion: 1");
    EXPECT_EQ(Log::Recent(),
              (std::vector<std::string>{
                  "info: [IAnalytics] Send Event: x Parameters: [a : 5, price : 0.25, group : test_win, ]",
                  "info: [IAnalytics] Send Event: empty Parameters: []",
                  "info: [IAnalytics] AgentVersion: 1",
              }));

    Log::ClearRecent();
    auto off = Logger(false);
    off.Log("x", ParameterMap{{"a", 5}});
    off.LogWithoutFormat("hidden");
    EXPECT_TRUE(Log::Recent().empty());
}

TEST(AnalyticsLogger, RaisesWhetherLoggingIsOnOrNot) {
    for (const bool enabled : {true, false}) {
        auto logger = Logger(enabled);
        try {
            // The template argument picks the exception type, and the message is passed through
            // unchanged.
            logger.ThrowException<std::invalid_argument>("bad");
            // FAIL returns from the test, so a call that doesn't throw can't go on to the checks
            // below.
            FAIL();
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "bad");
        }
        try {
            logger.ThrowNotSetupException();
            FAIL();
        } catch (const OrvaneAnalytics::OrvaneAnalyticsException& e) {
            EXPECT_STREQ(e.what(),
                         "File not found - Orvane Analytics Settings.asset\n"
                         "Please, setup through Orvane/Create Analytics Settings menu\n");
        }
    }
}

}  // namespace
}  // namespace purrlens::test
