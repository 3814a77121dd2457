/*
 * Draws an AdvertOverlay on a 720 x 1280 software canvas and checks both the pixels and which taps
 * it takes. The overlay gets its state through one callback and asks to close through another, so
 * a test changes the view, draws, taps and then reads the close counter. A tap result of true
 * means the game below must not see that tap.
 */
#include "platform/sdl/advert_overlay.hpp"

#include <gtest/gtest.h>

#include "../../support/temp_dir.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "platform/sdl/text_cache.hpp"
#include "sdl_test_support.hpp"

namespace purrlens {
namespace {

class AdvertOverlayTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the canvas and caches must stay declared before
    // the painter that refers to them. The first callback reads the view at call time, so tests
    // can change it after construction.
    AdvertOverlayTest()
        : sprites(*canvas.renderer, dir / "sprites"),
          texts(*canvas.renderer, "/usr/share/fonts/truetype/dejavu"),
          painter(*canvas.renderer, sprites, texts),
          overlay([this] { return view; },
                  [this] {
                      ++closes;
                      return true;
                  }) {}
    // The game below: plain white.
    void Draw() {
        canvas.Clear({255, 255, 255, 255});
        overlay.Draw(painter);
    }
    test::TempDir dir;
    test::SoftwareCanvas canvas;
    SpriteCache sprites;
    TextCache texts;
    CanvasPainter painter;
    AdvertView view;
    int closes = 0;
    AdvertOverlay overlay;
};

TEST_F(AdvertOverlayTest, NothingShownDrawsNothingAndTakesNoTap) {
    Draw();
    EXPECT_EQ(canvas.CountNot({255, 255, 255, 255}, 0, 0, 720, 1280), 0);
    EXPECT_FALSE(overlay.Tap({360, 640}));
    EXPECT_FALSE(overlay.Tap({360, 1230}));
}

TEST_F(AdvertOverlayTest, ACardCoversTheGameAndTakesEveryTap) {
    view.card = AdvertView::Card{false, "house", 3.2, false, false};
    Draw();
    EXPECT_LT(canvas.Pixel(20, 20).r, 80);  // the game is dimmed
    // More than nine tenths of the 921600 pixels must have changed from white.
    EXPECT_GT(canvas.CountNot({255, 255, 255, 255}, 0, 0, 720, 1280), 720 * 1280 * 9 / 10);
    EXPECT_TRUE(overlay.Tap({20, 20}));
    EXPECT_TRUE(overlay.Tap({600, 260}));  // the close spot, but the countdown runs
    EXPECT_EQ(closes, 0);

    view.card->closable = true;
    Draw();
    EXPECT_TRUE(test::Near(canvas.Pixel(600, 232), 51, 51, 51, 12));  // the close control's disc
    EXPECT_TRUE(overlay.Tap({20, 20}));
    // A tap away from the control is swallowed but does not close the card.
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(overlay.Tap({600, 260}));
    EXPECT_EQ(closes, 1);
}

TEST_F(AdvertOverlayTest, TheBannerSitsAtTheBottomCentre) {
    view.banner = true;
    view.bannerNetwork = "GMA";
    Draw();
    EXPECT_GT(canvas.CountNot({255, 255, 255, 255}, 40, 1180, 640, 100), 1000);
    // Together with the next check this bounds the banner: nothing above row 1170, and nothing in
    // the leftmost 38 columns.
    EXPECT_EQ(canvas.CountNot({255, 255, 255, 255}, 0, 0, 720, 1170), 0);
    EXPECT_EQ(canvas.CountNot({255, 255, 255, 255}, 0, 1180, 38, 100), 0);
    EXPECT_TRUE(overlay.Tap({360, 1230}));
    EXPECT_FALSE(overlay.Tap({360, 640}));
    EXPECT_EQ(closes, 0);
}

}  // namespace
}  // namespace purrlens
