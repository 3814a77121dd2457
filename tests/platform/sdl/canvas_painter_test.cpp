#include "platform/sdl/canvas_painter.hpp"

#include <gtest/gtest.h>

#include "../../support/temp_dir.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "platform/sdl/text_cache.hpp"
#include "sdl_test_support.hpp"

namespace purrlens {
namespace {

class CanvasPainterTest : public ::testing::Test {
protected:
    CanvasPainterTest() {
        dir.Write("sprites/white.svg", test::SquareSvg("#ffffff"));
        dir.Write("sprites/red.svg", test::SquareSvg("#ff0000"));
        dir.Write(
            "sprites/wide.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10"><rect width="40" height="10" fill="#00ff00"/></svg>)");
        // The caches and the painter are held by pointer so that they can be built here, once the
        // sprite files exist. They are declared after the canvas and so are destroyed before its
        // renderer.
        sprites = std::make_unique<SpriteCache>(*canvas.renderer, dir / "sprites");
        texts = std::make_unique<TextCache>(*canvas.renderer, "/usr/share/fonts/truetype/dejavu");
        painter = std::make_unique<CanvasPainter>(*canvas.renderer, *sprites, *texts);
    }
    test::TempDir dir;
    test::SoftwareCanvas canvas;
    std::unique_ptr<SpriteCache> sprites;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<CanvasPainter> painter;
};

TEST_F(CanvasPainterTest, SpritesAreStretchedAndTinted) {
    ASSERT_TRUE(painter->DrawImage("white", {100, 100, 200, 100}, {0, 0, 1, 1}));
    // White multiplied by a blue tint is blue. The probes sit 10 pixels inside two opposite
    // corners, then 5 pixels outside the left and right edges.
    EXPECT_TRUE(test::Near(canvas.Pixel(110, 110), 0, 0, 255));
    EXPECT_TRUE(test::Near(canvas.Pixel(290, 190), 0, 0, 255));
    EXPECT_TRUE(test::Near(canvas.Pixel(95, 150), 0, 0, 0));
    EXPECT_TRUE(test::Near(canvas.Pixel(305, 150), 0, 0, 0));
    // Half transparent over black.
    ASSERT_TRUE(painter->DrawImage("red", {400, 100, 100, 100}, {1, 1, 1, 0.5f}));
    // Half of red 255 over black gives about 128.
    EXPECT_TRUE(test::Near(canvas.Pixel(450, 150), 128, 0, 0));
    EXPECT_FALSE(painter->DrawImage("missing", {0, 0, 10, 10}, {1, 1, 1, 1}));
}

TEST_F(CanvasPainterTest, OpaquePicturesStillBlendWhenFadedAndLeaveTurnedCornersAlone) {
    // The steady flag is passed on as the last argument of DrawImage; the cases check that it
    // never costs the picture its blending or its open corners.
    struct Case {
        bool steady;
        float angle;
        float alpha;
        SDL_Color centre, corner;  // what the middle and a corner of the rectangle show
    };
    // At alpha 0.5 red over white keeps 255 in red and gets about 128 in green and blue. Turned by
    // 45 degrees, the square reaches about 141 from its centre, counted as horizontal plus
    // vertical distance; the corner probe is 97 + 97 = 194 away, so the white ground must show
    // there.
    for (const Case& c : {Case{true, 0, 1, {255, 0, 0, 255}, {255, 0, 0, 255}},
                          Case{false, 0, 1, {255, 0, 0, 255}, {255, 0, 0, 255}},
                          Case{true, 0, 0.5f, {255, 128, 128, 255}, {255, 128, 128, 255}},
                          Case{true, 45, 1, {255, 0, 0, 255}, {255, 255, 255, 255}}}) {
        canvas.Clear({255, 255, 255, 255});
        ASSERT_TRUE(painter->DrawImage("red", {200, 200, 200, 200}, {1, 1, 1, c.alpha}, c.angle, false,
                                       SDL_FLIP_NONE, c.steady));
        const SDL_Color centre = canvas.Pixel(300, 300), corner = canvas.Pixel(203, 203);
        EXPECT_TRUE(test::Near(centre, c.centre.r, c.centre.g, c.centre.b)) << c.angle << " " << c.alpha;
        EXPECT_TRUE(test::Near(corner, c.corner.r, c.corner.g, c.corner.b)) << c.angle << " " << c.alpha;
    }
}

TEST_F(CanvasPainterTest, AnImageWithoutSpriteIsItsColour) {
    ASSERT_TRUE(painter->DrawImage("", {10, 10, 50, 50}, {1, 0.5f, 0, 1}));
    EXPECT_TRUE(test::Near(canvas.Pixel(30, 30), 255, 128, 0));
}

TEST_F(CanvasPainterTest, PreservedAspectFitsInsideTheRectangle) {
    // 40 x 10 into 200 x 200: 200 x 50, centred vertically.
    ASSERT_TRUE(painter->DrawImage("wide", {0, 0, 200, 200}, {1, 1, 1, 1}, 0, true));
    // The fitted picture covers rows 75 to 125, so row 100 is inside it and rows 60 and 140 fall
    // in the empty bands.
    EXPECT_TRUE(test::Near(canvas.Pixel(100, 100), 0, 255, 0));
    EXPECT_TRUE(test::Near(canvas.Pixel(100, 60), 0, 0, 0));
    EXPECT_TRUE(test::Near(canvas.Pixel(100, 140), 0, 0, 0));
}

TEST_F(CanvasPainterTest, RadialFillIsAClockwisePieFromTheTop) {
    struct Case {
        float amount;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    for (const Case c : {Case{0.25f, true, false, false, false}, Case{0.5f, true, true, false, false},
                         Case{0.75f, true, true, true, false}, Case{1.0f, true, true, true, true},
                         Case{0.0f, false, false, false, false}}) {
        for (const std::string sprite : {"white", ""}) {
            canvas.Clear();
            ASSERT_TRUE(painter->DrawRadial(sprite, {100, 100, 200, 200}, {1, 1, 1, 1}, c.amount));
            // Each probe lies 50 pixels across and 50 down or up from the centre (200, 200), in
            // the middle of its quarter and well away from the edges of the pie.
            auto lit = [&](int x, int y) { return canvas.Pixel(x, y).r > 200; };
            EXPECT_EQ(lit(250, 150), c.topRight) << c.amount << " " << sprite;
            EXPECT_EQ(lit(250, 250), c.bottomRight) << c.amount << " " << sprite;
            EXPECT_EQ(lit(150, 250), c.bottomLeft) << c.amount << " " << sprite;
            EXPECT_EQ(lit(150, 150), c.topLeft) << c.amount << " " << sprite;
        }
    }
    // Tinted like a plain image.
    canvas.Clear();
    painter->DrawRadial("white", {100, 100, 200, 200}, {0, 1, 0, 1}, 0.5f);
    // This point lies on the line between the two lit quarters, so a gap between them would show
    // here.
    EXPECT_TRUE(test::Near(canvas.Pixel(250, 200), 0, 255, 0));
}

TEST_F(CanvasPainterTest, RotationTurnsAboutTheCentre) {
    // A 200 x 20 bar turned a quarter stands upright.
    painter->FillRect({100, 190, 200, 20}, {1, 1, 1, 1}, 90);
    // The bar turns about (200, 200) and then covers columns 190 to 210 and rows 100 to 300. The
    // first probe is inside only after the turn, the second only before it.
    EXPECT_GT(canvas.Pixel(200, 110).r, 200);
    EXPECT_LT(canvas.Pixel(120, 200).r, 50);
    canvas.Clear();
    painter->DrawImage("white", {100, 190, 200, 20}, {1, 1, 1, 1}, 90);
    EXPECT_GT(canvas.Pixel(200, 110).r, 200);
    EXPECT_LT(canvas.Pixel(120, 200).r, 50);
}

TEST_F(CanvasPainterTest, TextIsAlignedInsideItsRectangle) {
    struct Case {
        TextAlign align;
        // The rectangle spans x 100 to 600 with its middle at 350, so centred ink may reach 100
        // pixels to either side.
        int inkFrom, inkTo;  // where the ink may be, in x
    };
    for (const Case c : {Case{TextAlign::Left, 100, 300}, Case{TextAlign::Right, 400, 600},
                         Case{TextAlign::Center, 250, 450}}) {
        canvas.Clear();
        painter->DrawText("Cat", {100, 100, 500, 100}, 40, {1, 1, 1, 1}, c.align, false);
        int minX = 10000, maxX = -1;
        for (int y = 100; y < 200; ++y)
            for (int x = 0; x < 720; ++x)
                if (canvas.Pixel(x, y).r > 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        EXPECT_GE(minX, c.inkFrom) << static_cast<int>(c.align);
        EXPECT_LE(maxX, c.inkTo) << static_cast<int>(c.align);
        // With no ink at all, 10000 and -1 would pass both bounds above; this check is what
        // catches an empty drawing.
        EXPECT_LT(minX, maxX);
    }
}

TEST_F(CanvasPainterTest, TextTakesItsColourAndStaysInItsRows) {
    painter->DrawText("Coins", {0, 300, 720, 100}, 40, {1, 0, 0, 1}, TextAlign::Center, true);
    int red = 0, other = 0;
    for (int y = 0; y < 600; y += 2)
        for (int x = 0; x < 720; x += 2) {
            const SDL_Color p = canvas.Pixel(x, y);
            // Only strongly red pixels are counted, split by whether they fall in the rectangle's
            // rows 300 to 399.
            if (p.r > 128 && p.g < 30 && p.b < 30) (y >= 300 && y < 400 ? red : other)++;
        }
    EXPECT_GT(red, 30);
    EXPECT_EQ(other, 0);
}

// The first and last rows with bright ink, or {-1, -1} when there is none.
std::pair<int, int> InkRows(test::SoftwareCanvas& canvas) {
    int first = -1, last = -1;
    for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 720; x += 2)
            if (canvas.Pixel(x, y).r > 128) {
                // The first row is set once and the last moves on with each inked row; one bright
                // pixel settles a row, so the scan leaves it early.
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

const std::string kLongSentence =
    "This is the PARAMETERS of your cat, find out how different cats are from all over the world.";

TEST_F(CanvasPainterTest, TextTooBigForItsRectangleIsDrawnSmallerInsideIt) {
    // At its own size the sentence wraps to far more lines than the box holds.
    ASSERT_GT(painter->MeasureText(kLongSentence, 40, true, 300)->y, 240);
    // The measured height is over 240, more than twice the 120 rows of this box, so the text can
    // only fit by being drawn smaller.
    painter->DrawText(kLongSentence, {200, 500, 300, 120}, 40, {1, 1, 1, 1}, TextAlign::Center, true);
    const auto [top, bottom] = InkRows(canvas);
    EXPECT_GE(top, 500);
    EXPECT_LE(bottom, 620);
    EXPECT_GT(bottom - top, 60);  // several lines of text, not a speck
}

TEST_F(CanvasPainterTest, TextThatFitsKeepsItsSize) {
    // The measured height makes a box that the line only just fits, the tightest case in which no
    // shrinking is due.
    const auto line = painter->MeasureText("Cat", 40, false, 500);
    ASSERT_TRUE(line);
    painter->DrawText("Cat", {100, 100, 500, line->y}, 40, {1, 1, 1, 1}, TextAlign::Center, false);
    const auto exact = InkRows(canvas);
    canvas.Clear();
    painter->DrawText("Cat", {100, 400, 500, 300}, 40, {1, 1, 1, 1}, TextAlign::Center, false);
    const auto roomy = InkRows(canvas);
    ASSERT_GE(exact.first, 0);
    // Only the ink heights are compared, since the two boxes place the line at different rows.
    EXPECT_EQ(exact.second - exact.first, roomy.second - roomy.first);
}

// A height asked at a width past the text's longest line (a one-line measure) is that of the
// unwrapped text, and costs a picture no wider than the text: centred text is otherwise padded out
// to its wrap width, which at a million pixels made a picture of some 200 MB and a frame of 150 ms.
TEST_F(CanvasPainterTest, AHeightAtAnyWidthCostsAPictureNoWiderThanTheText) {
    const std::string twoLines = "American Shorthair\ncat";
    struct Case {
        std::string text;
        float width;
        std::string sameAs;  // measured where no line wraps and the picture is small
        float sameWidth;
    };
    const Case cases[] = {
        {"Cat", 1e6f, "Cat", 500},
        {kLongSentence, 1e6f, "PARAMETERS", 500},  // one line, as tall as any one line
        {twoLines, 1e6f, twoLines, 700},
        {kLongSentence, 300, kLongSentence, 300},  // a real wrap is still a wrap
    };
    for (const Case& c : cases) {
        texts = std::make_unique<TextCache>(*canvas.renderer, "/usr/share/fonts/truetype/dejavu");
        painter = std::make_unique<CanvasPainter>(*canvas.renderer, *sprites, *texts);
        const auto height = painter->MeasureTextHeight(c.text, 40, false, c.width);
        ASSERT_TRUE(height) << c.text;
        EXPECT_LT(texts->TextureBytes(), std::size_t{4} * 4000 * 400) << c.text << " at " << c.width;
        const auto same = painter->MeasureText(c.sameAs, 40, false, c.sameWidth);
        ASSERT_TRUE(same);
        EXPECT_EQ(*height, same->y) << c.text << " at " << c.width;
    }
    EXPECT_GT(*painter->MeasureTextHeight(kLongSentence, 40, false, 300),
              2 * *painter->MeasureTextHeight(kLongSentence, 40, false, 1e6f));
}

// A label sized to its measured height (the consent window's policy) is drawn from the picture the
// measure made, whatever its alignment: one render, not two.
TEST_F(CanvasPainterTest, ATextMeasuredAndThenDrawnIsRenderedOnce) {
    for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        texts = std::make_unique<TextCache>(*canvas.renderer, "/usr/share/fonts/truetype/dejavu");
        painter = std::make_unique<CanvasPainter>(*canvas.renderer, *sprites, *texts);
        SDL_SetRenderDrawColor(canvas.renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(canvas.renderer.get());
        const auto height = painter->MeasureTextHeight(kLongSentence, 30, false, 400, align);
        ASSERT_TRUE(height);
        painter->DrawText(kLongSentence, {100, 100, 400, *height}, 30, {1, 1, 1, 1}, align, false);
        EXPECT_EQ(texts->Renders(), 1) << static_cast<int>(align);
        // At its own size, inside the measured rows, over more than one line.
        const auto [top, bottom] = InkRows(canvas);
        EXPECT_GE(top, 100);
        EXPECT_LE(bottom, 100 + *height);
        EXPECT_GT(bottom - top, 40);
    }
}

TEST_F(CanvasPainterTest, AWordTooWideForTheLineIsDrawnSmallerNotBroken) {
    // At 36 pixels the word is wider than the box, and would be cut into two lines that fit.
    ASSERT_GT(texts->WidestWord("Кристалл", 36, true), 150);
    // The wrapped text would fit the height of 70, so the width of the widest word has to be what
    // makes the text shrink.
    painter->DrawText("Кристалл", {100, 100, 150, 70}, 36, {1, 1, 1, 1}, TextAlign::Center, true);
    const auto [top, bottom] = InkRows(canvas);
    ASSERT_GE(top, 100);
    EXPECT_LT(bottom - top, 36);  // one line
}

TEST_F(CanvasPainterTest, TextIsNotShrunkBelowHalfItsSize) {
    // Far too much for a one-line box: at half size it still overflows, rather than turning to dust.
    std::string many;
    for (int i = 0; i < 60; ++i) many += "cats ";
    painter->DrawText(many, {100, 600, 500, 50}, 40, {1, 1, 1, 1}, TextAlign::Center, false);
    const auto [top, bottom] = InkRows(canvas);
    // The text is taller than its box, rows 600 to 650, and spills out on both sides.
    EXPECT_LT(top, 600);
    EXPECT_GT(bottom, 650);
    // At half size the lines are half as tall and hold about twice as many words, so the height
    // drops to roughly a quarter: 660 becomes about 165.
    EXPECT_LT(bottom - top, 400);  // but drawn smaller than at 40 pixels (about 660 tall)
}

TEST_F(CanvasPainterTest, RoundedRectanglesLeaveTheirCornersOpen) {
    painter->FillRoundedRect({100, 100, 200, 100}, 40, {1, 1, 1, 1});
    EXPECT_GT(canvas.Pixel(200, 150).r, 200);
    // With radius 40 the left edge is straight only between rows 140 and 160, so row 150 is filled
    // almost to the edge.
    EXPECT_GT(canvas.Pixel(105, 150).r, 200);
    // The corner's arc is centred on (140, 140); this point is about 54 pixels from there, beyond
    // the radius of 40.
    EXPECT_LT(canvas.Pixel(102, 102).r, 50);
    EXPECT_LT(canvas.Pixel(297, 197).r, 50);
}

}  // namespace
}  // namespace purrlens
