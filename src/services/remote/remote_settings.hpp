#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace OrvaneRemote {

// The package's settings asset, assets/settings/Orvane Remote Settings.json. Besides the key
// names it says where the remote document comes from and how long a fetch may take.
struct RemoteSettings final {
    static constexpr const char* AssetName = "Orvane Remote Settings";

    std::string ProjectNameForVariable = "purrlens";
    std::string PrivacyPolicyVariable = "privacy_policy";
    bool IsLoggerEnabled = false;
    // http, https or file address, or a path under the assets folder.
    std::string ConfigAddress = "remote/remote_config.json";
    double FetchTimeoutSeconds = 5;
    std::size_t MaxDocumentBytes = 64 * 1024;

    // Nothing when the asset file does not exist. A file that is not a JSON object, and every field
    // of the wrong kind or out of range, falls back to the default with one log line.
    static std::optional<RemoteSettings> Load(const std::filesystem::path& assetsDir);
    static RemoteSettings FromJson(const nlohmann::json& j, std::string_view where);

    // The address to fetch: a path becomes a file address under `assetsDir`.
    std::string ResolveAddress(const std::filesystem::path& assetsDir) const;
};

}  // namespace OrvaneRemote
