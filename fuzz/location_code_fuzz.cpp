// The country probe reads a web page from the network: any body gives an answer without a crash
// or a deep recursion, and on bodies short enough for it the answer is exactly that of the plain
// expression run over the whole body.
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "services/ads/location_definer.hpp"

namespace {

void RemoveAll(std::string& text, std::string_view what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// The whole-body search, which the probe cannot afford on long pages.
std::string Plain(const std::string& body) {
    static const std::regex expression("google.kHL='[a-zA-Z]+-?[a-zA-Z]*'", std::regex::ECMAScript);
    std::smatch match;
    if (!std::regex_search(body, match, expression)) return {};
    std::string code = match.str();
    RemoveAll(code, "google.kHL='");
    RemoveAll(code, "'");
    return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using OrvaneAds::Scripts::Additional::LocationDefiner;
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::string code = LocationDefiner::ExtractCode(body);
    if (code.size() > body.size()) std::abort();
    // Well inside what the recursive matcher can take on a sanitizer build's stack.
    if (size <= 1500 && code != Plain(body)) std::abort();
    return 0;
}
