#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace purrlens {

// Decodes the backslash escapes of a remote text as regular expressions write them: \n \r \t \f
// \v \a \b \e, \xHH, \uHHHH (surrogate pairs joined), up to three octal digits, \c with a letter,
// and a backslash before a character that is not a letter, digit or underscore for that character.
// The result is UTF-8 text and nothing else: decoding never interprets what it produces.
class EscapeDecoder final {
public:
    struct Decoded {
        std::string text;
        // Sequences the rules do not accept ("\q", "\x4", a lone "\" at the end); each is kept in
        // `text` as written.
        std::vector<std::string> malformed;
    };

    EscapeDecoder() = delete;

    static Decoded Decode(std::string_view escaped);
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

}  // namespace purrlens
