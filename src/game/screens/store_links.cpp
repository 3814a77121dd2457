/*
 * Reads the store and social addresses from a JSON settings file and builds page addresses from
 * them. Of loads the file on first use, through Load and FromJson, and keeps the result in the
 * engine's container. FromJson checks each value on its own, so one bad field does not cost the
 * others. A value that fails stays empty, and a page that depends on it comes back as an empty
 * text, which the rate dialog tests before opening anything.
 */
#include "game/screens/store_links.hpp"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace purrlens {
namespace {

// Percent-encodes everything but the unreserved characters, for a query value.
std::string QueryValue(const std::string& value) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so the shift below gives an index from 0 to 15 for bytes above 0x7F too; a space
    // (0x20) becomes "%20".
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

// Both failures log and return an empty text. An empty text in the file comes back the same way
// but without a log line.
std::string Field(const nlohmann::json& data, const char* key, const std::string& where) {
    auto it = data.find(key);
    if (it == data.end()) {
        Log::Warning(where + ": \"" + key + "\" is missing; that address is not opened");
        return {};
    }
    if (!it->is_string()) {
        Log::Warning(where + ": \"" + key + "\" is not a text; that address is not opened");
        return {};
    }
    return it->get<std::string>();
}

bool PlainText(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace

bool StoreLinks::IsWebAddress(const std::string& address) {
    std::size_t hostStart = 0;
    if (address.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else if (address.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else {
        return false;
    }
    if (!PlainText(address)) return false;
    // The host runs to the first slash, question mark or hash, or to the end when there is none; a
    // port stays part of it.
    const auto hostEnd = address.find_first_of("/?#", hostStart);
    const auto host =
        address.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // In an address, text before an "@" is user information rather than the host, so such an
    // address is refused.
    return !host.empty() && host.find('@') == std::string::npos;
}

StoreLinks StoreLinks::FromJson(const nlohmann::json& data, const std::string& where) {
    StoreLinks links;
    // Without this check each lookup would report its own missing key; one line covers them all.
    if (!data.is_object()) {
        Log::Warning(where + ": must hold a JSON object; no store or social address is opened");
        return links;
    }
    // Trailing slashes are removed before the check, since the page paths appended later begin
    // with one.
    auto store = Field(data, "StoreAddress", where);
    while (!store.empty() && store.back() == '/') store.pop_back();
    if (!store.empty()) {
        // Pages are built below this address, so it must be a bare scheme and host.
        if (IsWebAddress(store) && store.find_first_of("/?#", store.find("//") + 2) == std::string::npos)
            links._storeAddress = store;
        else
            Log::Warning(
                where +
                ": \"StoreAddress\" is not an http or https address of a host; store pages are not opened");
    }
    auto developer = Field(data, "DeveloperId", where);
    if (!developer.empty()) {
        if (PlainText(developer))
            links._developerId = developer;
        else
            Log::Warning(
                where +
                ": \"DeveloperId\" holds spaces or control characters; the developer page is not opened");
    }
    auto social = Field(data, "SocialPage", where);
    if (!social.empty()) {
        if (IsWebAddress(social))
            links._socialPage = social;
        else
            Log::Warning(where + ": \"SocialPage\" is not an http or https address; it is not opened");
    }
    return links;
}

StoreLinks StoreLinks::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning(file.string() + ": cannot be read; no store or social address is opened");
        return {};
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The false turns parse exceptions off; bad input gives a discarded value, tested next.
    auto data = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (data.is_discarded()) {
        Log::Warning(file.string() + ": is not valid JSON; no store or social address is opened");
        return {};
    }
    return FromJson(data, file.string());
}

const StoreLinks& StoreLinks::Of(Engine& engine) {
    Container& c = engine.container();
    // A failed load is bound as well, as an empty StoreLinks, so the file is not read again on
    // later calls.
    if (!c.IsBound<StoreLinks>())
        c.BindInstance(std::make_shared<StoreLinks>(
            Load(engine.assetsDir() / "settings" / (std::string(kAssetName) + ".json"))));
    return c.Resolve<StoreLinks>();
}

std::string StoreLinks::DeveloperPage() const {
    if (_storeAddress.empty() || _developerId.empty()) return {};
    return _storeAddress + "/store/apps/dev?id=" + QueryValue(_developerId);
}

// An application id that is empty or holds spaces or control characters gives no page.
std::string StoreLinks::DetailsPage(const std::string& applicationId) const {
    if (_storeAddress.empty() || !PlainText(applicationId)) return {};
    return _storeAddress + "/store/apps/details?id=" + QueryValue(applicationId);
}

}  // namespace purrlens
