/*
 * Prefixes advert log lines and gates them on its own copy of the settings; missing settings are
 * reported by throwing, not by logging.
 */
#include "services/ads/ads_logger.hpp"

#include "engine/log.hpp"
#include "services/ads/orvane_ads_exception.hpp"

namespace OrvaneAds::Scripts::Logger {

void AdsLogger::ThrowNotSetupException() {
    throw OrvaneAdsException(
        "File not found - Orvane Ads Settings.asset\n"
        "Please, setup through Orvane/Create Ads Settings menu\n");
}

void AdsLogger::LogWithoutFormat(const std::string& s) {
    // The settings are a copy, so later changes need another SetSettings call.
    if (_adsSettings && _adsSettings->IsLoggerEnabled) purrlens::Log::Info("[IAds] " + s);
}

}  // namespace OrvaneAds::Scripts::Logger
