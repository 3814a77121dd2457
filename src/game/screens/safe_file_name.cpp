/*
 * Turns display text into a file name by dropping bytes, capping the length and trimming the ends,
 * in that order, and builds dated picture names on top of that.
 */
#include "game/screens/safe_file_name.hpp"

#include <cstddef>
#include <cstdio>
#include <string>

namespace purrlens {
namespace {

constexpr std::size_t kMaxBytes = 120;
constexpr std::string_view kReserved = "/\\:*?\"<>|";

// The parameter is unsigned so that UTF-8 bytes from 0x80 up are kept; as signed chars they would
// be negative and pass for control characters.
bool Dropped(unsigned char c) {
    return c < 0x20 || c == 0x7F || kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

bool Trimmed(char c) {
    return c == '.' || c == ' ';
}

}  // namespace

std::string SafeFileName(std::string_view text, std::string_view fallback) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (Dropped(c)) continue;
        // Compares with the last character kept, not the last one read, so "./." also becomes a
        // single dot.
        if (ch == '.' && !out.empty() && out.back() == '.') continue;
        out.push_back(ch);
    }
    if (out.size() > kMaxBytes) {
        std::size_t cut = kMaxBytes;
        // Step back over UTF-8 continuation bytes so a character is never split.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    // Trimming comes after the cut because the cut itself can leave a dot or space at the end.
    std::size_t begin = 0, end = out.size();
    while (begin < end && Trimmed(out[begin])) ++begin;
    while (end > begin && Trimmed(out[end - 1])) --end;
    out = out.substr(begin, end - begin);
    if (out.empty()) return std::string(fallback);
    return out;
}

std::string SavedPictureName(std::string_view title, const DateTime& at) {
    // The time is written with dots because SafeFileName drops colons: 10:00:05 would turn into
    // 100005.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, " %04d-%02d-%02d %02d.%02d.%02d", at.year, at.month, at.day, at.hour,
                  at.minute, at.second);
    return SafeFileName(std::string(SafeFileName(title, "my_face")) + stamp, "my_face") + ".png";
}

}  // namespace purrlens
