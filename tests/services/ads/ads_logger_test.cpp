/*
 * Checks the logger through the process-wide recent-log buffer: nothing is written before settings
 * arrive or while they leave logging off, and one prefixed line is written once they allow it. A
 * second test pins the exact text of the setup exception.
 */
#include "services/ads/ads_logger.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "services/ads/orvane_ads_exception.hpp"

namespace {

using OrvaneAds::Scripts::Data::OrvaneAdsSettings;
using OrvaneAds::Scripts::Logger::AdsLogger;
using OrvaneAds::Scripts::Logger::OrvaneAdsException;

TEST(AdsLogger, WritesOnlyWhenTheSettingsAllowIt) {
    AdsLogger logger;
    purrlens::Log::ClearRecent();
    logger.LogWithoutFormat("before settings");
    OrvaneAdsSettings settings;
    logger.SetSettings(settings);
    logger.LogWithoutFormat("logging off");
    EXPECT_FALSE(purrlens::Log::LastContaining("[IAds] ").has_value());

    settings.IsLoggerEnabled = true;
    logger.SetSettings(settings);
    logger.LogWithoutFormat("Initialize Ads With test2");
    const auto lines = purrlens::Log::Recent();
    // The buffer was cleared only at the start, so a count of one also proves that both earlier
    // messages were dropped.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "info: [IAds] Initialize Ads With test2");
}

TEST(AdsLogger, NotSetUpRaisesTheTwoLineMessage) {
    AdsLogger logger;
    try {
        logger.ThrowNotSetupException();
        FAIL() << "no exception";
    } catch (const OrvaneAdsException& e) {
        EXPECT_STREQ(e.what(),
                     "File not found - Orvane Ads Settings.asset\nPlease, setup through Orvane/Create Ads "
                     "Settings menu\n");
    }
}

}  // namespace
