#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ads/configurations.hpp"
#include "services/interfaces/placement_type.hpp"

namespace OrvaneAds::Scripts::Data {

using PlacementTable =
    std::map<OrvaneRemote::Scripts::Data::PlacementType, std::map<std::string, std::string>>;

// The settings asset of one advertising network ("Orvane Ads Settings", "Yandex Ads Settings"),
// stored as assets/settings/<asset name>.json.
struct OrvaneAdsSettings final {
    static constexpr std::string_view GoogleAssetName = "Orvane Ads Settings";
    static constexpr std::string_view YandexAssetName = "Yandex Ads Settings";

    std::vector<Configurations> PlacementsIOS;
    std::vector<Configurations> PlacementsAndroid;
    bool EnableLimitations = true;
    float TimeLimit = 30.0f;
    std::int32_t ClicksLimit = 2;
    bool IsLoggerEnabled = false;
    // The country probe: the search page's address (empty: no probe, the answer is "default") and
    // the whole-request time-out in seconds.
    std::string LocationUrl;
    float LocationTimeout = 5.0f;

    // PlacementsAndroid as PlacementType -> BlockType -> Identifier. A placement type twice, or a
    // block type twice in one configuration, throws std::invalid_argument.
    static PlacementTable Convert(const OrvaneAdsSettings& adsSettings);

    // Reads <dir>/<assetName>.json; nothing when the file does not exist. A file that exists but
    // is not valid JSON gives the defaults; every bad field gives its default; each with one log line.
    static std::optional<OrvaneAdsSettings> Load(const std::filesystem::path& dir,
                                                 std::string_view assetName);
    static OrvaneAdsSettings FromJson(const nlohmann::json& json, std::string_view where);
};

}  // namespace OrvaneAds::Scripts::Data
