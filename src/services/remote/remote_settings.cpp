/*
 * Reads the settings file over an object that starts with the defaults, so a bad field costs only
 * itself. Load deals with a file that cannot be opened or parsed and hands the rest to FromJson,
 * which checks kind and range before it assigns. ResolveAddress later turns the accepted address
 * into one that can be fetched.
 */
#include "services/remote/remote_settings.hpp"

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/log.hpp"

namespace OrvaneRemote {
namespace {

using nlohmann::json;

// Only reports; the default stays because the caller then skips the assignment or returns its
// fallback.
void Bad(std::string_view where, const char* field, const std::string& why) {
    purrlens::Log::Warning("[IRemote] " + std::string(where) + ": " + field + " " + why +
                           ", using the default");
}

std::string ReadName(const json& j, const char* key, const std::string& fallback, std::string_view where) {
    // An absent key is normal and stays silent; a key with a wrong value is reported.
    if (!j.contains(key)) return fallback;
    if (j[key].is_string() && !j[key].get<std::string>().empty()) return j[key].get<std::string>();
    Bad(where, key, "is not a non-empty text");
    return fallback;
}

bool IsAddress(const std::string& text) {
    if (text.starts_with("http://") || text.starts_with("https://") || text.starts_with("file://"))
        return true;
    // A path: anything without a scheme.
    const auto colon = text.find(':');
    const auto slash = text.find('/');
    return !text.empty() && (colon == std::string::npos || (slash != std::string::npos && slash < colon));
}

// Percent-encodes what a file address cannot carry as it is.
std::string FileUrl(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // Bytes are taken as unsigned so that the shift below gives an index from 0 to 15; a signed
    // negative byte would index outside the digits.
    for (unsigned char c : path.generic_string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url.push_back(static_cast<char>(c));
        } else {
            url.push_back('%');
            url.push_back(kHex[c >> 4]);
            url.push_back(kHex[c & 15]);
        }
    }
    return url;
}

}  // namespace

std::optional<RemoteSettings> RemoteSettings::Load(const std::filesystem::path& assetsDir) {
    const auto file = assetsDir / "settings" / (std::string(AssetName) + ".json");
    std::ifstream in(file, std::ios::binary);
    // Covers a file that exists but cannot be opened as well; Remote's constructor turns the empty
    // result into an exception.
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns parse exceptions off, so broken text comes back as a discarded
    // value and the defaults are used.
    const auto j = json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        purrlens::Log::Warning("[IRemote] " + file.filename().string() +
                               " is not valid JSON, using the default settings");
        return RemoteSettings{};
    }
    return FromJson(j, file.filename().string());
}

RemoteSettings RemoteSettings::FromJson(const json& j, std::string_view where) {
    RemoteSettings s;
    if (!j.is_object()) {
        purrlens::Log::Warning("[IRemote] " + std::string(where) +
                               " is not a settings object, using the defaults");
        return s;
    }
    s.ProjectNameForVariable = ReadName(j, "ProjectNameForVariable", s.ProjectNameForVariable, where);
    s.PrivacyPolicyVariable = ReadName(j, "PrivacyPolicyVariable", s.PrivacyPolicyVariable, where);
    if (j.contains("IsLoggerEnabled")) {
        if (j["IsLoggerEnabled"].is_boolean())
            s.IsLoggerEnabled = j["IsLoggerEnabled"].get<bool>();
        else
            Bad(where, "IsLoggerEnabled", "is not true or false");
    }
    if (j.contains("ConfigAddress")) {
        if (j["ConfigAddress"].is_string() && IsAddress(j["ConfigAddress"].get<std::string>()))
            s.ConfigAddress = j["ConfigAddress"].get<std::string>();
        else
            Bad(where, "ConfigAddress", "is not an http, https or file address or a path");
    }
    if (j.contains("FetchTimeoutSeconds")) {
        const auto& v = j["FetchTimeoutSeconds"];
        // The kind is tested first because get throws on a value that is not a number. Fractions
        // pass: 0.5 and 120 are accepted, 0 is not.
        if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() > 0 && v.get<double>() <= 120)
            s.FetchTimeoutSeconds = v.get<double>();
        else
            Bad(where, "FetchTimeoutSeconds", "is not a number of seconds above 0 and up to 120");
    }
    if (j.contains("MaxDocumentBytes")) {
        const auto& v = j["MaxDocumentBytes"];
        // A value written as 65536.0 is refused as not an integer. The lower bound is checked
        // before the cast, since a negative number would become a huge size.
        if (v.is_number_integer() && v.get<std::int64_t>() >= 1 && v.get<std::int64_t>() <= 16 * 1024 * 1024)
            s.MaxDocumentBytes = static_cast<std::size_t>(v.get<std::int64_t>());
        else
            Bad(where, "MaxDocumentBytes", "is not a whole number of bytes from 1 to 16777216");
    }
    return s;
}

std::string RemoteSettings::ResolveAddress(const std::filesystem::path& assetsDir) const {
    if (ConfigAddress.starts_with("http://") || ConfigAddress.starts_with("https://") ||
        ConfigAddress.starts_with("file://"))
        return ConfigAddress;
    const std::filesystem::path path(ConfigAddress);
    return FileUrl(
        std::filesystem::absolute(path.is_absolute() ? path : assetsDir / path).lexically_normal());
}

}  // namespace OrvaneRemote
