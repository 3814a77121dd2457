/*
 * Reads the analytics settings from a JSON asset, tolerating damage field by field. Load separates
 * a file that can't be opened, which gives no result, from unreadable content, which gives
 * defaults; FromJson then takes each field through a helper that checks its kind.
 */
#include "services/analytics/analytics_settings.hpp"

#include <fstream>
#include <sstream>

#include "engine/log.hpp"

namespace OrvaneAnalytics {
namespace {

void Bad(std::string_view where, const char* field, const char* why) {
    purrlens::Log::Warning("[IAnalytics] " + std::string(where) + ": " + field + " " + why +
                           ", using the default");
}

std::string ReadText(const nlohmann::json& j, const char* key, std::string_view where) {
    // A missing field takes its default silently; only a field of the wrong kind is logged. The
    // check also has to precede the lookup, since operator[] on a const JSON object must not be
    // given a missing key.
    if (!j.contains(key)) return {};
    if (j[key].is_string()) return j[key].get<std::string>();
    Bad(where, key, "is not text");
    return {};
}

bool ReadFlag(const nlohmann::json& j, const char* key, bool fallback, std::string_view where) {
    if (!j.contains(key)) return fallback;
    if (j[key].is_boolean()) return j[key].get<bool>();
    Bad(where, key, "is not true or false");
    return fallback;
}

}  // namespace

std::optional<AnalyticsSettings> AnalyticsSettings::Load(const std::filesystem::path& assetsDir) {
    const auto file = assetsDir / "settings" / (std::string(AssetName) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        purrlens::Log::Warning("[IAnalytics] " + file.filename().string() +
                               " is not valid JSON, using the default settings");
        // Defaults rather than nothing, because the Analytics constructor treats an empty result
        // as a missing asset and throws.
        return AnalyticsSettings{};
    }
    return FromJson(j, file.filename().string());
}

AnalyticsSettings AnalyticsSettings::FromJson(const nlohmann::json& j, std::string_view where) {
    AnalyticsSettings settings;
    if (!j.is_object()) {
        purrlens::Log::Warning("[IAnalytics] " + std::string(where) +
                               " is not a settings object, using the defaults");
        return settings;
    }
    settings.FlurryKey = ReadText(j, "FlurryKey", where);
    settings.AppmetricaKey = ReadText(j, "AppmetricaKey", where);
    settings.MyTrackerKey = ReadText(j, "MyTrackerKey", where);
    // The struct's own initial value serves as the fallback, so the default is defined in one
    // place.
    settings.IsLoggerEnabled = ReadFlag(j, "IsLoggerEnabled", settings.IsLoggerEnabled, where);
    return settings;
}

}  // namespace OrvaneAnalytics
