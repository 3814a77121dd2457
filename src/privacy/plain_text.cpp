/*
 * Cleans text for labels in two independent ways. FromOutside decodes one code point at a time
 * through NextCodePoint and filters by its value, while FromTable only cuts out four fixed tags
 * and checks neither encoding nor control characters.
 */
#include "privacy/plain_text.hpp"

#include <array>

#include "privacy/escape_decoder.hpp"

namespace purrlens {
namespace {

// The code point of a well-formed UTF-8 sequence at `at` and its length, or length 0.
std::pair<char32_t, std::size_t> NextCodePoint(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t cp = 0, min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return {0, 0};
    }
    if (at + length > s.size()) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    // The smallest value allowed for each length rejects overlong forms: E0 80 AF decodes to 0x2F,
    // below 0x800, so it is refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {cp, length};
}

}  // namespace

std::string PlainText::FromOutside(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto [cp, length] = NextCodePoint(s, i);
        if (length == 0) {
            EscapeDecoder::AppendUtf8(out, 0xFFFD);
            // Skipping a single byte lets decoding resume at the next valid character. A sequence
            // cut short, such as E2 82 at the end, therefore gives two replacement characters.
            ++i;
            continue;
        }
        i += length;
        if (cp == '\r') {
            out += '\n';
            if (i < s.size() && s[i] == '\n') ++i;
        } else if (cp == '\n') {
            out += '\n';
        } else if (cp == '\t') {
            out += ' ';
        } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            continue;
        } else {
            // i has already moved past the character, hence the step back to copy its original
            // bytes.
            out.append(s.substr(i - length, length));
        }
    }
    return out;
}

std::string PlainText::FromTable(std::string_view s) {
    static constexpr std::array<std::string_view, 4> kTags = {"<b>", "</b>", "<i>", "</i>"};
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        bool tag = false;
        // Comparing bytes cannot split a character, because multi-byte UTF-8 uses only bytes from
        // 0x80 up and the tags are ASCII. Matching is exact, so "<B>" stays.
        for (const auto t : kTags)
            if (s.substr(i, t.size()) == t) {
                i += t.size();
                tag = true;
                break;
            }
        if (!tag) out += s[i++];
    }
    return out;
}

}  // namespace purrlens
