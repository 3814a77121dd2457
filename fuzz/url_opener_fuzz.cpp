// The URL opener's checks: only an absolute http(s) address with a host goes to the desktop's
// opener, as one argument that no shell or option parser can read as more.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/url_opener.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    const purrlens::UrlOpener opener("xdg-open");
    const auto args = opener.Arguments(url);
    if (args.has_value() != purrlens::UrlOpener::IsOpenable(url)) std::abort();
    if (!args) return 0;
    if (*args != std::vector<std::string>{"xdg-open", url}) std::abort();
    std::string scheme;
    for (const char c : url.substr(0, url.find(':')))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") std::abort();
    const auto host = scheme.size() + 3;
    if (url.compare(scheme.size(), 3, "://") != 0 || host >= url.size()) std::abort();
    if (std::string("/?#@:").find(url[host]) != std::string::npos) std::abort();
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) == 0x7F) std::abort();
    return 0;
}
