// SafeFileName: any display text becomes a plain name inside the data folder, never a path.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/screens/safe_file_name.hpp"

namespace {

// Well-formed UTF-8 (overlong forms and surrogates aside: only the byte structure matters here).
bool WellFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80           ? 1
                                   : (c >> 5) == 0x6  ? 2
                                   : (c >> 4) == 0xE  ? 3
                                   : (c >> 3) == 0x1E ? 4
                                                      : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string name = purrlens::SafeFileName(text, "my_face");
    if (name.empty() || name.size() > 120) std::abort();
    if (name == "." || name == ".." || name.find("..") != std::string::npos) std::abort();
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            std::abort();
    }
    for (const char end : {name.front(), name.back()})
        if (end == '.' || end == ' ') std::abort();
    // The cap never cuts a character in two.
    if (WellFormed(text) && !WellFormed(name)) std::abort();
    // A safe name stays as it is.
    if (purrlens::SafeFileName(name, "my_face") != name) std::abort();
    return 0;
}
