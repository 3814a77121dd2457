/*
 * Checks the decoding of backslash escapes into UTF-8 text. Decode returns the text together with
 * a list of the escapes it could not read, which stay in the text as written, so one bad escape
 * does not stop the others. AppendUtf8 is tested by itself with code points at the edges of the
 * valid range.
 */
#include "privacy/escape_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace purrlens {
namespace {

struct Case {
    const char* name;
    std::string escaped;
    std::string decoded;
    std::vector<std::string> malformed;
};

TEST(EscapeDecoderTest, DecodesEachEscapeAndKeepsMalformedOnesAsWritten) {
    using namespace std::string_literals;
    const std::vector<Case> cases = {
        {"plain text", "Privacy policy", "Privacy policy", {}},
        {"line break", R"(Line one\nLine two)", "Line one\nLine two", {}},
        {"u escape to UTF-8", R"(caf\u00e9)", "caf\xc3\xa9", {}},
        {"upper-case hex digits", R"(\u00C9\x4A)", "\xc3\x89J", {}},
        {"three-byte character", R"(\u20ac)", "\xe2\x82\xac", {}},
        {"surrogate pair joined", R"(\ud83d\ude00)", "\xf0\x9f\x98\x80", {}},
        {"lone surrogate replaced", R"(\ud83dx)", "\xef\xbf\xbdx", {}},
        {"controls", R"(\r\t\f\v\a\b\e)", "\r\t\f\v\a\b\x1b", {}},
        {"x escape", R"(\x41\x7e)", "A~", {}},
        {"x above ASCII is a code point", R"(\xe9)", "\xc3\xa9", {}},
        {"octal, three digits at most", R"(\101\1012)", "AA2", {}},
        {"octal keeps its low eight bits", R"(\777)", "\xc3\xbf", {}},
        {"octal zero", R"(a\0b)", "a\0b"s, {}},
        {"control letter", R"(\cA\cz)", "\x01\x1a", {}},
        {"escaped punctuation", R"(\\ \" \. \{ \ )", R"(\ " . {  )", {}},
        {"escaped non-ASCII character", "\\\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", {}},
        {"unknown letter", R"(a\qb)", R"(a\qb)", {R"(\q)"}},
        {"digit eight", R"(\8)", R"(\8)", {R"(\8)"}},
        {"underscore", R"(\_)", R"(\_)", {R"(\_)"}},
        {"x with one digit", R"(\x4 left)", R"(\x4 left)", {R"(\x)"}},
        {"u with three digits", R"(\u00e)", R"(\u00e)", {R"(\u)"}},
        {"u with a non-hex digit", R"(\u00g9)", R"(\u00g9)", {R"(\u)"}},
        {"c without a letter", R"(\c1)", R"(\c1)", {R"(\c)"}},
        {"backslash at the end", R"(end\)", R"(end\)", {R"(\)"}},
        {"good ones around a bad one", R"(\n\d\t)", "\n\\d\t", {R"(\d)"}},
    };
    for (const auto& c : cases) {
        const auto result = EscapeDecoder::Decode(c.escaped);
        EXPECT_EQ(result.text, c.decoded) << c.name;
        EXPECT_EQ(result.malformed, c.malformed) << c.name;
    }
}

// Markup and escapes come out as characters, never as anything else.
TEST(EscapeDecoderTest, MarkupWrittenAsEscapesIsJustText) {
    // \x takes two digits and no more: \x3cb is "<" followed by the letter b, not one larger
    // number.
    const auto result = EscapeDecoder::Decode(R"(\x3cb\x3ebold\u003c/b\u003e)");
    EXPECT_EQ(result.text, "<b>bold</b>");
    EXPECT_TRUE(result.malformed.empty());
}

TEST(EscapeDecoderTest, AppendUtf8ReplacesWhatUtf8CannotHold) {
    std::string out;
    // One past the last code point, then a lone surrogate: each becomes U+FFFD, ef bf bd. The
    // third value is the last valid code point and is encoded in four bytes. All three results are
    // appended to the same string.
    EscapeDecoder::AppendUtf8(out, 0x110000);
    EscapeDecoder::AppendUtf8(out, 0xDC00);
    EscapeDecoder::AppendUtf8(out, 0x10FFFF);
    EXPECT_EQ(out, "\xef\xbf\xbd\xef\xbf\xbd\xf4\x8f\xbf\xbf");
}

}  // namespace
}  // namespace purrlens
