/*
 * Checks the conversion of numbers to text and back. The portable functions are compared with the
 * standard library's on chosen values, for output and for what they accept or refuse. The last
 * test takes the ordinary ShortestText and ParseNumber through a round trip, where every value
 * must come back equal.
 */
#include "io/float_text.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace purrlens {
namespace {

// The snprintf/strtod forms stand in for to_chars/from_chars where the standard library lacks
// them (the browser build): checked here against the real ones, so both builds write and read the
// same texts.
std::string StdText(double v) {
    // The longest shortest form of a double has 24 characters, such as -2.2250738585072014e-308,
    // so the buffer cannot run out and the error code is not looked at.
    char b[64];
    return std::string(b, std::to_chars(b, b + sizeof b, v).ptr);
}
// Floats need their own overload: widened to double, 0.1f would be written as 0.10000000149011612
// instead of 0.1.
std::string StdText(float v) {
    char b[64];
    return std::string(b, std::to_chars(b, b + sizeof b, v).ptr);
}

TEST(FloatText, PortableShortestTextMatchesToChars) {
    // to_chars takes the shorter of plain and exponent notation, so the list has values for both:
    // 0.0001 becomes 1e-04, while 0.001234 stays as it is.
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -1.5,
                              0.1,
                              1.0 / 3.0,
                              100.0,
                              123456789.0,
                              1e15,
                              1e16,
                              1e17,
                              1e21,
                              1.5e-5,
                              0.0001,
                              0.001234,
                              2.5e-300,
                              6.02214076e23,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    // max_digits10 is 17 for a double and 9 for a float, enough digits to tell any two values
    // apart.
    for (double v : doubles)
        EXPECT_EQ(portable::ShortestText(v, std::numeric_limits<double>::max_digits10), StdText(v))
            << StdText(v);
    const float floats[] = {0.0f,        0.1f,  0.3f,    -2.75f,          1.0f / 3.0f, 100.0f, 1e7f,
                            16777216.0f, 1e10f, 3.4e38f, 1.17549435e-38f, 5e-4f,       12.5f};
    for (float v : floats)
        EXPECT_EQ(portable::ShortestText(v, std::numeric_limits<float>::max_digits10), StdText(v))
            << StdText(v);
    EXPECT_EQ(portable::ShortestText(std::nan(""), 17), "nan");
}

TEST(FloatText, PortableParseAcceptsWhatFromCharsAccepts) {
    struct Case {
        std::string_view text;
        bool ok;
    };
    const Case cases[] = {
        {"0", true},      {"-0", true},   {"1.5", true},      {".5", true},   {"5.", true},
        {"1e3", true},    {"1E-3", true}, {"-2.5e+10", true}, {"inf", true},  {"-Infinity", true},
        {"nan", true},    {"", false},    {"-", false},       {".", false},   {"+1", false},
        {" 1", false},    {"1 ", false},  {"1e", false},      {"1e+", false}, {"0x10", false},
        {"1.2.3", false}, {"abc", false}, {"1e999", false},   {"--1", false}, {"1,5", false},
    };
    for (const auto& c : cases) {
        // No entry in the table reads as 42, so finding it afterwards shows that nothing was
        // stored.
        double got = 42, want = 0;
        const auto [end, error] = std::from_chars(c.text.data(), c.text.data() + c.text.size(), want);
        // from_chars is content with a valid beginning: "1e" gives 1 and stops at the e. Only a
        // text used up to its end counts as accepted.
        const bool stdOk = error == std::errc{} && end == c.text.data() + c.text.size() && !c.text.empty();
        // The table is first held against the standard parser, so a wrong entry is not blamed on
        // the portable one.
        ASSERT_EQ(stdOk, c.ok) << "table entry \"" << c.text << "\"";
        EXPECT_EQ(portable::ParseNumber(c.text, got), c.ok) << "\"" << c.text << "\"";
        // NaN is unequal even to itself, so for "nan" only the acceptance is checked.
        if (c.ok && !std::isnan(want)) {
            EXPECT_EQ(got, want) << "\"" << c.text << "\"";
        }
        if (!c.ok) {
            EXPECT_EQ(got, 42) << "a refused text leaves the value alone: \"" << c.text << "\"";
        }
    }
    float f = 0;
    EXPECT_TRUE(portable::ParseNumber("0.1", f));
    EXPECT_EQ(f, 0.1f);
    EXPECT_FALSE(portable::ParseNumber("1e39", f)) << "out of a float's range";
}

TEST(FloatText, ShortestTextReadsBackExactly) {
    // Multiplying by 3.7 gives 29 values over sixteen powers of ten, most with long fractions that
    // would show a lost digit.
    for (double v = 1e-7; v < 1e9; v *= 3.7) {
        double back = 0;
        ASSERT_TRUE(ParseNumber(ShortestText(v), back)) << ShortestText(v);
        EXPECT_EQ(back, v);
        float fv = static_cast<float>(v), fback = 0;
        ASSERT_TRUE(ParseNumber(ShortestText(fv), fback)) << ShortestText(fv);
        EXPECT_EQ(fback, fv);
    }
}

}  // namespace
}  // namespace purrlens
