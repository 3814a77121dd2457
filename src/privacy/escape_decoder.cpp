/*
 * Turns backslash escapes into UTF-8 in one pass from left to right. Decode copies plain bytes
 * through and, at a backslash, picks a branch by the next character; numeric escapes become a code
 * point that AppendUtf8 encodes. A sequence the branches reject is both kept in the text and
 * listed, so bad input never stops the decoding. The output is not read again, so a backslash
 * produced by an escape starts no new one.
 */
#include "privacy/escape_decoder.hpp"

#include <optional>

namespace purrlens {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// An empty result keeps "not a digit" apart from the digit 0.
std::optional<unsigned> HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

// Exactly `count` hex digits at `at`, or nothing.
std::optional<char32_t> Hex(std::string_view s, std::size_t at, std::size_t count) {
    if (at + count > s.size()) return std::nullopt;
    char32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto d = HexDigit(s[at + i]);
        if (!d) return std::nullopt;
        value = value * 16 + *d;
    }
    return value;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiWordChar(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

std::optional<char> SimpleEscape(char c) {
    switch (c) {
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'e':
            return '\x1b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        default:
            return std::nullopt;
    }
}

}  // namespace

void EscapeDecoder::AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values past 0x10FFFF have no UTF-8 form; replacing them first keeps the
    // output valid. As an encoding example, 0x20AC takes the three-byte branch and gives E2 82 AC.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

EscapeDecoder::Decoded EscapeDecoder::Decode(std::string_view s) {
    Decoded result;
    std::string& out = result.text;
    // No escape yields more bytes than it occupies, so this one reservation is enough.
    out.reserve(s.size());
    auto malformed = [&](std::size_t from, std::size_t length) {
        const auto sequence = s.substr(from, length);
        out += sequence;
        result.malformed.emplace_back(sequence);
    };

    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 == s.size()) {
            malformed(i, 1);
            break;
        }
        const char e = s[i + 1];
        if (e >= '0' && e <= '7') {
            // Up to three octal digits; larger values keep their low eight bits.
            unsigned value = 0;
            std::size_t j = i + 1;
            for (; j < s.size() && j < i + 4 && s[j] >= '0' && s[j] <= '7'; ++j)
                value = value * 8 + (s[j] - '0');
            // The number is a code point, not a raw byte: "\377" adds U+00FF as two bytes, and
            // "\400" wraps to 0.
            AppendUtf8(out, value & 0xFF);
            i = j;
        } else if (e == 'x' || e == 'u') {
            const std::size_t digits = e == 'x' ? 2 : 4;
            const auto value = Hex(s, i + 2, digits);
            if (!value) {
                // Only the backslash and the letter are listed. The characters after them go
                // through the loop as usual, so "\x4" still appears whole in the text.
                malformed(i, 2);
                i += 2;
                continue;
            }
            char32_t cp = *value;
            i += 2 + digits;
            // A UTF-16 pair written as two escapes is one character.
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 6 <= s.size() && s[i] == '\\' && s[i + 1] == 'u')
                if (const auto low = Hex(s, i + 2, 4); low && *low >= 0xDC00 && *low <= 0xDFFF) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
                    i += 6;
                }
            AppendUtf8(out, cp);
        } else if (const auto simple = SimpleEscape(e)) {
            out += *simple;
            i += 2;
        } else if (e == 'c') {
            if (i + 2 < s.size() && IsAsciiLetter(s[i + 2])) {
                const char letter = static_cast<char>(s[i + 2] & ~0x20);  // upper case
                // "\ca" and "\cA" both give 0x41 - 0x40 = 1.
                out += static_cast<char>(letter - '@');
                i += 3;
            } else {
                malformed(i, 2);
                i += 2;
            }
        } else if (IsAsciiWordChar(e)) {
            // Reached by letters and digits with no meaning above, such as "\q" or "\8".
            malformed(i, 2);
            i += 2;
        } else {
            // Any other character stands for itself; a non-ASCII one is copied whole by the
            // plain-byte branch above once the backslash is dropped.
            ++i;
            // An ASCII character must be consumed here: the second backslash of an escaped
            // backslash would otherwise start an escape of its own.
            if (static_cast<unsigned char>(e) < 0x80) {
                out += e;
                ++i;
            }
        }
    }
    return result;
}

}  // namespace purrlens
