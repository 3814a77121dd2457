#include "privacy/estimated_text_measurer.hpp"

#include <string_view>
#include <vector>

#include "engine/components.hpp"

namespace purrlens {
namespace {

bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// Code points of a UTF-8 text; a stray byte counts as one glyph.
std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        if (i + length > s.size()) length = 1;
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

}  // namespace

float EstimatedTextMeasurer::PreferredHeight(const TextLabel& label, float width) const {
    if (label.text.empty() || label.fontSize <= 0) return 0;
    const float size = label.fontSize;
    const auto glyph = [&](char32_t cp) { return (IsWide(cp) ? kWideGlyph : kGlyphWidth) * size; };
    const float space = kSpaceWidth * size;

    int lines = 1;
    float x = 0;     // width used on the current line
    float word = 0;  // width of the word being read
    bool pendingSpace = false;
    // Places the finished word: on this line if it fits, else on the next; a word wider than the
    // line is broken where it overflows.
    auto placeWord = [&] {
        if (word <= 0) return;
        const float needed = (x > 0 && pendingSpace ? space : 0) + word;
        if (width > 0 && x > 0 && x + needed > width) {
            ++lines;
            x = 0;
        } else if (x > 0 && pendingSpace) {
            x += space;
        }
        x += word;
        while (width > 0 && x > width) {
            ++lines;
            x -= width;
        }
        word = 0;
        pendingSpace = false;
    };
    for (const char32_t cp : CodePoints(label.text)) {
        if (cp == '\n') {
            placeWord();
            ++lines;
            x = 0;
            pendingSpace = false;
        } else if (cp == ' ') {
            placeWord();
            pendingSpace = true;
        } else if (IsWide(cp)) {
            // CJK text breaks between any two glyphs.
            placeWord();
            word = glyph(cp);
            placeWord();
        } else {
            word += glyph(cp);
        }
    }
    placeWord();
    return static_cast<float>(lines) * kLineHeight * size;
}

}  // namespace purrlens
