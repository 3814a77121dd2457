#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace purrlens {

class Engine;

// The outside addresses the menu and the rate dialog open: the app store's developer and details
// pages and the maker's social-network page. They come from the settings asset "Store Links"
// (assets/settings/Store Links.json); a missing or bad value leaves that address empty, so
// nothing is opened, with one log line.
class StoreLinks final {
public:
    static constexpr const char* kAssetName = "Store Links";

    static StoreLinks FromJson(const nlohmann::json& data, const std::string& where);
    static StoreLinks Load(const std::filesystem::path& file);
    // The engine's one copy, read from its assets folder the first time it is asked for.
    static const StoreLinks& Of(Engine& engine);

    // "<store>/store/apps/dev?id=<developer>", or empty.
    std::string DeveloperPage() const;
    // "<store>/store/apps/details?id=<application>", or empty.
    std::string DetailsPage(const std::string& applicationId) const;
    const std::string& SocialPage() const { return _socialPage; }

    // An absolute http or https address with a host and no spaces or control characters.
    static bool IsWebAddress(const std::string& address);

private:
    std::string _storeAddress;  // scheme and host, no trailing slash
    std::string _developerId;
    std::string _socialPage;
};

}  // namespace purrlens
