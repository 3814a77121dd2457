/*
 * Holds PlainText to two separate conversions. Text from outside loses control characters and has
 * its malformed bytes replaced, but its markup stays visible; text from the localisation tables
 * loses bold and italic tags and keeps other tags and stray angle brackets.
 */
#include "privacy/plain_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace purrlens {
namespace {

TEST(PlainTextTest, OutsideTextKeepsLinesAndLettersAndDropsControls) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string in, out;
    };
    // Every byte of a malformed sequence becomes a U+FFFD of its own (ef bf bd), so the three-byte
    // surrogate gives three. A well-formed C1 control such as c2 85 is dropped whole.
    const std::vector<Case> cases = {
        {"unchanged", "Политика\nprivacy é 漢字", "Политика\nprivacy é 漢字"},
        {"CR LF and CR", "a\r\nb\rc", "a\nb\nc"},
        {"tab", "a\tb", "a b"},
        {"NUL would end the drawn text", "before\0after"s, "beforeafter"},
        {"escape, bell, DEL and C1 controls", "a\x1b[31mb\x07\x7f\xc2\x85", "a[31mb"},
        {"invalid bytes", "ok\xff\xc3", "ok\xef\xbf\xbd\xef\xbf\xbd"},
        {"overlong form", "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"encoded surrogate", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"markup stays visible", "<b>bold</b>", "<b>bold</b>"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainText::FromOutside(c.in), c.out) << c.name;
}

TEST(PlainTextTest, TableTextLosesItsBoldAndItalicTagsOnly) {
    EXPECT_EQ(PlainText::FromTable("I have read and accept the <i><b>privacy policy</b></i>"),
              "I have read and accept the privacy policy");
    EXPECT_EQ(PlainText::FromTable("a < b and <u>c</u>"), "a < b and <u>c</u>");
    EXPECT_EQ(PlainText::FromTable(""), "");
}

}  // namespace
}  // namespace purrlens
