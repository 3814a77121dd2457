// The fetched remote-config document is network input: any body parses or is refused with a
// reason, and the values it gives survive being written out and read again.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "services/remote/sdk/remote_config_document.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using purrlens::RemoteConfigDocument;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto result = RemoteConfigDocument::Parse(body);
    if (!result.values) {
        if (result.error.empty()) std::abort();
        return 0;
    }
    nlohmann::json again = nlohmann::json::object();
    for (const auto& [key, value] : *result.values) {
        if (key.empty()) std::abort();
        again[key] = value;
    }
    const auto reparsed = RemoteConfigDocument::Parse(again.dump());
    if (!reparsed.values || *reparsed.values != *result.values || reparsed.skipped != 0) std::abort();
    return 0;
}
