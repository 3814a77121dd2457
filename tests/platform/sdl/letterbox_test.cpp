/*
 * Checks how Letterbox fits a 720 x 1280 canvas into a window and converts positions both ways.
 * Resize takes the window's size in points and in pixels, SetInsets the margins to keep clear, and
 * viewport() gives the resulting rectangle in pixels. ToCanvas turns a window point into a canvas
 * position, or nothing off the canvas; ToWindow turns a canvas rectangle into window points.
 * Tables of sizes cover the viewport, single worked cases the mappings.
 */
#include "platform/sdl/letterbox.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace purrlens {
namespace {

struct Case {
    int windowW, windowH, pixelW, pixelH;
    Letterbox::Viewport expected;
};

// GoogleTest finds this by argument type and names a failing row with it instead of dumping its
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.windowW << "x" << c.windowH << " points, " << c.pixelW << "x" << c.pixelH << " pixels";
}

class LetterboxSizes : public ::testing::TestWithParam<Case> {};

TEST_P(LetterboxSizes, FitsTheCanvasCentredWithBarsOnTheFreeSides) {
    const Case c = GetParam();
    Letterbox box(720, 1280);
    box.Resize(c.windowW, c.windowH, c.pixelW, c.pixelH);
    EXPECT_EQ(box.viewport(), c.expected);
}

// In the landscape row height is the limit: 1080 / 1280 = 0.84375, so the width 607.5 rounds to
// 608 and x is (1920 - 608) / 2 = 656. In the square, 563 leaves 437 to share, and the odd pixel
// goes to the right bar. The last row has a valid pixel size, yet its negative point width still
// gives an empty viewport.
INSTANTIATE_TEST_SUITE_P(
    SdlWindows, LetterboxSizes,
    ::testing::Values(Case{720, 1280, 720, 1280, {0, 0, 720, 1280}},      // the canvas itself
                      Case{450, 800, 450, 800, {0, 0, 450, 800}},         // the start window
                      Case{1920, 1080, 1920, 1080, {656, 0, 608, 1080}},  // landscape: bars left and right
                      Case{720, 2000, 720, 2000, {0, 360, 720, 1280}},    // tall: bars top and bottom
                      Case{450, 800, 900, 1600, {0, 0, 900, 1600}},       // high-DPI: pixels, not points
                      Case{1000, 1000, 1000, 1000, {218, 0, 563, 1000}},  // square, odd split
                      Case{1, 1, 1, 1, {0, 0, 1, 1}},                     // tiny but never empty
                      Case{0, 600, 0, 600, {0, 0, 0, 0}},                 // minimised: nothing
                      Case{-5, 600, 300, 600, {0, 0, 0, 0}}));

struct InsetCase {
    const char* what;
    int windowW, windowH, pixelW, pixelH;
    Letterbox::Insets insets;
    Letterbox::Viewport expected;
};

// A phone's safe area: the canvas fits what the insets leave, centred there.
TEST(Letterbox, KeepsClearOfTheInsets) {
    // Insets are in points, ordered top, right, bottom, left. At 3x the notch's 47 is 141 pixels
    // and the home bar's 34 is 102, leaving 2289 of 2532; the canvas takes 2080 of those, so y is
    // 141 + 104 = 245.
    const InsetCase cases[] = {
        {"no insets", 390, 844, 1170, 2532, {}, {0, 226, 1170, 2080}},
        {"notch and home bar, 3x pixels", 390, 844, 1170, 2532, {47, 0, 34, 0}, {0, 245, 1170, 2080}},
        {"insets that leave a narrower area", 450, 800, 450, 800, {40, 0, 40, 0}, {22, 40, 405, 720}},
        {"landscape notch on the left", 844, 390, 844, 390, {0, 0, 21, 47}, {341, 0, 208, 369}},
        {"bad values count as none", 450, 800, 450, 800, {-10, std::nanf(""), 0, -1}, {0, 0, 450, 800}},
        {"insets larger than the window", 100, 100, 100, 100, {500, 500, 500, 500}, {99, 99, 1, 1}},
    };
    for (const auto& c : cases) {
        Letterbox box(720, 1280);
        box.SetInsets(c.insets);
        box.Resize(c.windowW, c.windowH, c.pixelW, c.pixelH);
        EXPECT_EQ(box.viewport(), c.expected) << c.what;
    }
}

TEST(Letterbox, TapsUnderAnInsetAreOnTheBars) {
    Letterbox box(720, 1280);
    box.SetInsets({100, 0, 0, 0});
    box.Resize(450, 900, 450, 900);  // area 450 x 800 from y 100: canvas 450 x 800 there
    EXPECT_FALSE(box.ToCanvas(225, 50));
    const auto top = box.ToCanvas(0, 100);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y, 0, 0.01);
    EXPECT_EQ(box.ToWindow(PixelRect{0, 0, 720, 1280}), (PixelRect{0, 100, 450, 800}));
}

TEST(Letterbox, MapsWindowPointsToCanvasPixelsAndIgnoresTheBars) {
    Letterbox box(720, 1280);
    box.Resize(1920, 1080, 1920, 1080);  // canvas at x 656..1264, scale 1080/1280
    const auto centre = box.ToCanvas(960, 540);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 360, 1);
    EXPECT_NEAR(centre->y, 640, 1);
    // The viewport's first column already belongs to the canvas, not to the bar.
    const auto corner = box.ToCanvas(656, 0);
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->x, 0, 0.01);
    EXPECT_NEAR(corner->y, 0, 0.01);
    EXPECT_FALSE(box.ToCanvas(100, 540));   // left bar
    EXPECT_FALSE(box.ToCanvas(1300, 540));  // right bar
    EXPECT_FALSE(box.ToCanvas(960, -1));
}

// The input method's box is placed in window points: the way back from the canvas, bars and
// high-DPI scale included.
TEST(Letterbox, CanvasRectanglesMapBackToWindowPoints) {
    const PixelRect field{60, 900, 600, 120};
    Letterbox landscape(720, 1280);
    landscape.Resize(1920, 1080, 1920, 1080);  // scale 0.84375, canvas from x 656
    // Edges are rounded, not sizes: the top 759.4 becomes 759 and the bottom 860.6 becomes 861, so
    // the height is 102 although 120 x 0.84375 is 101.25.
    EXPECT_EQ(landscape.ToWindow(field), (PixelRect{707, 759, 506, 102}));
    Letterbox retina(720, 1280);
    retina.Resize(450, 800, 900, 1600);
    EXPECT_EQ(retina.ToWindow(field), (PixelRect{38, 563, 375, 75}));
    const auto corner = retina.ToCanvas(38, 563);
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->x, 60, 1);
    EXPECT_NEAR(corner->y, 900, 1);
    Letterbox minimised(720, 1280);
    minimised.Resize(0, 0, 0, 0);
    EXPECT_EQ(minimised.ToWindow(field), PixelRect{});
}

TEST(Letterbox, HighDpiPointsAreScaledToPixelsBeforeMapping) {
    Letterbox box(720, 1280);
    box.Resize(450, 800, 900, 1600);
    const auto p = box.ToCanvas(225, 400);  // the window's centre in points
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 360, 0.5);
    EXPECT_NEAR(p->y, 640, 0.5);
    // 449 points are 898 pixels, and 898 / 1.25 = 718.4; skipping the step to pixels would give
    // about 359.
    const auto q = box.ToCanvas(449, 799);
    ASSERT_TRUE(q);
    EXPECT_GT(q->x, 715);
    EXPECT_GT(q->y, 1275);
}

TEST(Letterbox, NoWindowAreaMapsNothing) {
    Letterbox box(720, 1280);
    EXPECT_FALSE(box.ToCanvas(10, 10));  // never sized
    box.Resize(0, 0, 0, 0);
    EXPECT_FALSE(box.ToCanvas(0, 0));
}

}  // namespace
}  // namespace purrlens
