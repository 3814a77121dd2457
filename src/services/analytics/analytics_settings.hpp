#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAnalytics {

// The package's settings asset, assets/settings/Orvane Analytics Settings.json.
struct AnalyticsSettings final {
    static constexpr const char* AssetName = "Orvane Analytics Settings";

    std::string FlurryKey;
    std::string AppmetricaKey;
    std::string MyTrackerKey;
    bool IsLoggerEnabled = false;

    // Nothing when the asset file does not exist. A file that is not a JSON object, and every field
    // of the wrong kind, falls back to the default with one log line (which never shows a key).
    static std::optional<AnalyticsSettings> Load(const std::filesystem::path& assetsDir);
    static AnalyticsSettings FromJson(const nlohmann::json& j, std::string_view where);
};

}  // namespace OrvaneAnalytics
