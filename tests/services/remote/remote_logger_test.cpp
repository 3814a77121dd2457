/*
 * Checks that the logger's setting silences both of its logging calls but has no effect on the
 * setup error, which is thrown either way.
 */
#include "services/remote/remote_logger.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "services/remote/orvane_remote_exception.hpp"

namespace purrlens::test {
namespace {

using OrvaneRemote::RemoteLogger;

TEST(RemoteLogger, WritesOnlyWhenEnabledAndAlwaysRaisesTheSetupError) {
    for (const bool enabled : {true, false}) {
        RemoteLogger logger;
        OrvaneRemote::RemoteSettings settings;
        settings.IsLoggerEnabled = enabled;
        logger.SetSettings(settings);
        Log::ClearRecent();
        logger.LogWithoutFormat("Fetching data...");
        // Each pair becomes "key : value" followed by a backslash and the letter n, two plain
        // characters and not a line break, so the message stays one log entry.
        logger.Log("ev", {{"a", "1"}, {"b", "2"}});
        if (enabled)
            EXPECT_EQ(Log::Recent(),
                      (std::vector<std::string>{"info: [IRemote] Fetching data...",
                                                "info: [IRemote] Send: ev params a : 1\\nb : 2\\n"}));
        else
            EXPECT_TRUE(Log::Recent().empty());
        try {
            logger.ThrowNotSetupException();
            // Reached only if the call above returns normally, which must count as a failure.
            FAIL();
        } catch (const OrvaneRemote::OrvaneRemoteException& e) {
            EXPECT_STREQ(e.what(),
                         "File not found - Orvane Remote Settings.asset\n"
                         "Please, setup through Orvane/Create Remote Settings menu\n");
        }
    }
}

}  // namespace
}  // namespace purrlens::test
