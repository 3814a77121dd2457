// The analytics settings asset: any bytes load, never as anything but text keys and a switch.
#include <cstdint>
#include <cstdlib>

#include "fuzz_asset_dir.hpp"
#include "services/analytics/analytics_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const purrlens::fuzz::ClearLogAtEnd clearLog;
    using OrvaneAnalytics::AnalyticsSettings;
    purrlens::fuzz::WriteSetting(AnalyticsSettings::AssetName, data, size);
    const auto settings = AnalyticsSettings::Load(purrlens::fuzz::AssetDir());
    if (!settings) std::abort();  // the file is there
    // A key must never reach the log, not even in a warning about a bad field. The log's own
    // texts hold no digits, so a key with one cannot be there by chance.
    for (const auto* key : {&settings->FlurryKey, &settings->AppmetricaKey, &settings->MyTrackerKey}) {
        const bool digit = key->find_first_of("0123456789") != std::string::npos;
        if (digit && key->size() >= 8 && purrlens::Log::LastContaining(*key)) std::abort();
    }
    return 0;
}
