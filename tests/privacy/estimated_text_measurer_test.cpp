#include "privacy/estimated_text_measurer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/components.hpp"

namespace purrlens {
namespace {

float Height(const std::string& text, float width, float size = 20) {
    TextLabel label;
    label.text = text;
    label.fontSize = size;
    return EstimatedTextMeasurer().PreferredHeight(label, width);
}

constexpr float kLine = 20 * EstimatedTextMeasurer::kLineHeight;

TEST(EstimatedTextMeasurerTest, CountsLinesFromBreaksAndWrapping) {
    EXPECT_EQ(Height("", 500), 0);
    EXPECT_FLOAT_EQ(Height("short", 500), kLine);
    EXPECT_FLOAT_EQ(Height("one\ntwo\n\nfour", 500), 4 * kLine);
    // Each word is 5 glyphs of 12 units, so two words and a space fit in 130 but not in 120.
    EXPECT_FLOAT_EQ(Height("abcde abcde", 130), kLine);
    EXPECT_FLOAT_EQ(Height("abcde abcde", 120), 2 * kLine);
    // A word longer than the line is broken where it overflows.
    EXPECT_FLOAT_EQ(Height(std::string(25, 'x'), 100), 3 * kLine);
    // No width: no wrapping.
    EXPECT_FLOAT_EQ(Height(std::string(200, 'x'), 0), kLine);
}

TEST(EstimatedTextMeasurerTest, NarrowerLinesAndLargerFontsNeverMakeTextShorter) {
    const std::string text = "I have read and accept the privacy policy of this game, which uses adverts.";
    float previous = 0;
    for (float width : {700.f, 400.f, 250.f, 120.f}) {
        const float h = Height(text, width);
        EXPECT_GE(h, previous) << width;
        previous = h;
    }
    EXPECT_GT(Height(text, 400, 40), Height(text, 400, 20));
}

TEST(EstimatedTextMeasurerTest, WideScriptsTakeMoreRoomAndBreakBetweenGlyphs) {
    // 12 CJK glyphs of 20 units need 240; 12 Latin ones 144.
    EXPECT_FLOAT_EQ(Height("漢字漢字漢字漢字漢字漢字", 200), 2 * kLine);
    EXPECT_FLOAT_EQ(Height("abcdefghijkl", 200), kLine);
    EXPECT_FLOAT_EQ(Height("Политика", 200), kLine);
}

}  // namespace
}  // namespace purrlens
