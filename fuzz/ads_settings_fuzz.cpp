// The advertising networks' settings assets: any bytes load, and what loads is within range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "fuzz_asset_dir.hpp"
#include "services/ads/orvane_ads_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const purrlens::fuzz::ClearLogAtEnd clearLog;
    using OrvaneAds::Scripts::Data::OrvaneAdsSettings;
    const std::string name(OrvaneAdsSettings::GoogleAssetName);
    purrlens::fuzz::WriteSetting(name, data, size);
    const auto settings = OrvaneAdsSettings::Load(purrlens::fuzz::AssetDir() / "settings", name);
    if (!settings) std::abort();  // the file is there
    if (!std::isfinite(settings->TimeLimit) || settings->TimeLimit < 0) std::abort();
    if (!std::isfinite(settings->LocationTimeout) || settings->LocationTimeout <= 0) std::abort();
    if (settings->ClicksLimit < 0) std::abort();
    const auto& url = settings->LocationUrl;
    if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) std::abort();
    try {
        const auto table = OrvaneAdsSettings::Convert(*settings);
        if (table.size() > settings->PlacementsAndroid.size()) std::abort();
    } catch (const std::invalid_argument&) {
        // Duplicate placements are the one refusal Convert documents.
    }
    return 0;
}
