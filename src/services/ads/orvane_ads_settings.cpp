/*
 * Turns a JSON settings asset into OrvaneAdsSettings, and its Android placements into a lookup
 * table. Load finds and parses the file, then FromJson hands each field to a small reader that
 * checks type and range. A reader that rejects a value logs it through Bad and returns a fallback,
 * so one wrong field leaves the others as written. Convert is a separate, strict step: duplicates
 * pass the readers unnoticed and make it throw.
 */
#include "services/ads/orvane_ads_settings.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/log.hpp"

namespace OrvaneAds::Scripts::Data {

namespace {

using nlohmann::json;
using OrvaneRemote::Scripts::Data::PlacementType;
using OrvaneRemote::Scripts::Data::PlacementTypeFromName;
using OrvaneRemote::Scripts::Data::PlacementTypeName;

// Only logs; the caller must still return its fallback or skip the entry itself.
void Bad(std::string_view where, const std::string& field, const std::string& why) {
    purrlens::Log::Warning("[IAds] " + std::string(where) + ": " + field + " " + why + ", using the default");
}

// An absent key gives the fallback without a log line, as in the other readers. Numbers and text
// are not converted: 1 or "true" is logged and the fallback is used.
bool ReadBool(const json& j, const char* key, bool fallback, std::string_view where) {
    if (!j.contains(key)) return fallback;
    if (j[key].is_boolean()) return j[key].get<bool>();
    Bad(where, key, "is not true or false");
    return fallback;
}

// Both ends of the range are accepted, so a caller that cannot use 0 has to check for it
// afterwards. The range is tested on the double, before narrowing to float.
float ReadSeconds(const json& j, const char* key, float fallback, float max, std::string_view where) {
    if (!j.contains(key)) return fallback;
    const auto& v = j[key];
    if (v.is_number()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d >= 0 && d <= max) return static_cast<float>(d);
    }
    Bad(where, key, "is not a number of seconds from 0 to " + std::to_string(static_cast<int>(max)));
    return fallback;
}

// A number written with a fraction is refused even when whole: 2.0 is stored as floating point, so
// it gives the fallback.
std::int32_t ReadCount(const json& j, const char* key, std::int32_t fallback, std::string_view where) {
    if (!j.contains(key)) return fallback;
    const auto& v = j[key];
    if (v.is_number_integer()) {
        // Read as 64 bits so that the range test comes before narrowing: 3000000000 is above
        // 2147483647 and is refused instead of wrapping to a negative count.
        const auto n = v.get<std::int64_t>();
        if (n >= 0 && n <= std::numeric_limits<std::int32_t>::max()) return static_cast<std::int32_t>(n);
    }
    Bad(where, key, "is not a whole number of 0 or more");
    return fallback;
}

// Accepts a placement type by name or by number; nullopt makes ReadPlacements drop the entry.
std::optional<PlacementType> ReadPlacementType(const json& v) {
    if (v.is_string()) return PlacementTypeFromName(v.get<std::string>());
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        // A number counts only if it equals a listed member. Casting it straight to the enum would
        // let values through that have no name.
        for (const auto& [member, name] : OrvaneRemote::Scripts::Data::PlacementTypeNames)
            if (static_cast<std::int64_t>(member) == n) return member;
    }
    return std::nullopt;
}

// A bad entry is left out (one log line each); the rest of the list is kept in order.
std::vector<Configurations> ReadPlacements(const json& j, const char* key, std::string_view where) {
    std::vector<Configurations> list;
    if (!j.contains(key)) return list;
    if (!j[key].is_array()) {
        Bad(where, key, "is not a list");
        return list;
    }
    const auto& entries = j[key];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The index is the position in the file, not in the result, so the log still points at the
        // right entry after earlier ones were dropped: the third is "PlacementsAndroid[2]".
        const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
        const auto& entry = entries[i];
        if (!entry.is_object() || !entry.contains("PlacementType")) {
            Bad(where, name, "has no PlacementType");
            continue;
        }
        const auto type = ReadPlacementType(entry["PlacementType"]);
        if (!type) {
            Bad(where, name + ".PlacementType", "is not a placement type");
            continue;
        }
        Configurations configuration;
        configuration.PlacementType = *type;
        if (entry.contains("RemotePair")) {
            // A RemotePair of the wrong type costs only the pairs: the placement is still added,
            // with an empty list.
            if (!entry["RemotePair"].is_array()) {
                Bad(where, name + ".RemotePair", "is not a list");
            } else {
                const auto& pairs = entry["RemotePair"];
                for (std::size_t k = 0; k < pairs.size(); ++k) {
                    const auto& pair = pairs[k];
                    if (!pair.is_object() || !pair.contains("BlockType") || !pair["BlockType"].is_string() ||
                        !pair.contains("Identifier") || !pair["Identifier"].is_string()) {
                        Bad(where, name + ".RemotePair[" + std::to_string(k) + "]",
                            "needs a text BlockType and Identifier");
                        // Drops this pair alone; the placement and its other pairs stay.
                        continue;
                    }
                    configuration.RemotePair.push_back(
                        {pair["BlockType"].get<std::string>(), pair["Identifier"].get<std::string>()});
                }
            }
        }
        list.push_back(std::move(configuration));
    }
    return list;
}

std::string ReadAddress(const json& j, const char* key, std::string_view where) {
    if (!j.contains(key)) return {};
    const auto& v = j[key];
    if (v.is_string()) {
        auto text = v.get<std::string>();
        if (text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0) return text;
    }
    Bad(where, key, "is not an http or https address");
    return {};
}

}  // namespace

PlacementTable OrvaneAdsSettings::Convert(const OrvaneAdsSettings& adsSettings) {
    PlacementTable table;
    for (const auto& configuration : adsSettings.PlacementsAndroid) {
        // A configuration without pairs still gets a table entry, with an empty inner map.
        std::map<std::string, std::string> inner;
        for (const auto& pair : configuration.RemotePair) {
            // emplace leaves an existing key alone and reports false, so a repeated block type is
            // caught here instead of silently losing one identifier.
            if (!inner.emplace(pair.BlockType, pair.Identifier).second)
                throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                            pair.BlockType);
        }
        if (!table.emplace(configuration.PlacementType, std::move(inner)).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        PlacementTypeName(configuration.PlacementType));
    }
    return table;
}

OrvaneAdsSettings OrvaneAdsSettings::FromJson(const json& j, std::string_view where) {
    OrvaneAdsSettings settings;
    if (!j.is_object()) {
        purrlens::Log::Warning("[IAds] " + std::string(where) +
                               " is not a settings object, using the defaults");
        return settings;
    }
    settings.PlacementsIOS = ReadPlacements(j, "PlacementsIOS", where);
    settings.PlacementsAndroid = ReadPlacements(j, "PlacementsAndroid", where);
    settings.EnableLimitations = ReadBool(j, "EnableLimitations", settings.EnableLimitations, where);
    // The upper limit is one year, 31536000 seconds.
    settings.TimeLimit = ReadSeconds(j, "TimeLimit", settings.TimeLimit, 86400.0f * 365, where);
    settings.ClicksLimit = ReadCount(j, "ClicksLimit", settings.ClicksLimit, where);
    settings.IsLoggerEnabled = ReadBool(j, "IsLoggerEnabled", settings.IsLoggerEnabled, where);
    settings.LocationUrl = ReadAddress(j, "LocationUrl", where);
    settings.LocationTimeout = ReadSeconds(j, "LocationTimeout", settings.LocationTimeout, 60.0f, where);
    // ReadSeconds lets 0 through because TimeLimit may be 0, but a time-out may not. Testing the
    // float also catches a tiny value such as 1e-50, which narrows to 0.
    if (settings.LocationTimeout <= 0) {
        Bad(where, "LocationTimeout", "must be more than 0");
        settings.LocationTimeout = 5.0f;
    }
    return settings;
}

std::optional<OrvaneAdsSettings> OrvaneAdsSettings::Load(const std::filesystem::path& dir,
                                                         std::string_view assetName) {
    const auto file = dir / (std::string(assetName) + ".json");
    std::error_code ec;
    // The error_code overload reports trouble without throwing; a directory or an unreadable path
    // counts as no file.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Blank content is handled before parsing, so it gets its own message instead of the invalid
    // JSON one.
    if (text.str().find_first_not_of(" \t\r\n") == std::string::npos) {
        purrlens::Log::Warning("[IAds] " + file.string() + " is empty, using the defaults");
        return OrvaneAdsSettings{};
    }
    // With false as the last argument the parser does not throw; a syntax error gives a discarded
    // value, tested next.
    const auto parsed = json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
        purrlens::Log::Warning("[IAds] " + file.string() + " is not valid JSON, using the defaults");
        return OrvaneAdsSettings{};
    }
    // The bare file name, without its directory, becomes the prefix of each field warning.
    return FromJson(parsed, file.filename().string());
}

}  // namespace OrvaneAds::Scripts::Data
