#pragma once

#include <optional>

#include "services/ads/i_ads_logger.hpp"
#include "services/ads/orvane_ads_settings.hpp"

namespace OrvaneAds::Scripts::Logger {

// Writes "[IAds] " lines only when the settings say so; before SetSettings it writes nothing.
class AdsLogger final : public IAdsLogger {
public:
    [[noreturn]] void ThrowNotSetupException() override;
    void SetSettings(const Data::OrvaneAdsSettings& adsSettings) override { _adsSettings = adsSettings; }
    void LogWithoutFormat(const std::string& s) override;

private:
    std::optional<Data::OrvaneAdsSettings> _adsSettings;
};

}  // namespace OrvaneAds::Scripts::Logger
