/*
 * Exercises the text cache against a software canvas, whose pixels can be read back. A request
 * made of text, size, style flag, width and alignment goes through Get, which hands back a texture
 * with its measured size, or nothing when there is nothing to draw. Cache age moves on through
 * EndFrame, so the eviction test has to call it once per simulated frame. The tests that use
 * kFonts need the DejaVu fonts installed at that path.
 */
#include "platform/sdl/text_cache.hpp"

#include <gtest/gtest.h>

#include "../../support/temp_dir.hpp"
#include "engine/log.hpp"
#include "sdl_test_support.hpp"

namespace purrlens {
namespace {

const std::filesystem::path kFonts = "/usr/share/fonts/truetype/dejavu";

TEST(TextCache, RendersOncePerKeyAndTintsAtDrawTime) {
    test::SoftwareCanvas canvas;
    TextCache cache(*canvas.renderer, kFonts);
    ASSERT_TRUE(cache.HasFonts());
    const auto a = cache.Get("Scan", 36, false, 300, TextAlign::Center);
    ASSERT_TRUE(a);
    EXPECT_GT(a->width, 0);
    EXPECT_GT(a->height, 20);
    // The same texture pointer means the stored picture was reused; the render count below
    // confirms that the second Get drew nothing new.
    EXPECT_EQ(cache.Get("Scan", 36, false, 300, TextAlign::Center)->texture, a->texture);
    EXPECT_EQ(cache.Renders(), 1);
    // Each part of the key makes its own texture.
    EXPECT_NE(cache.Get("Scan", 48, false, 300, TextAlign::Center)->texture, a->texture);
    EXPECT_NE(cache.Get("Scan", 36, true, 300, TextAlign::Center)->texture, a->texture);
    EXPECT_NE(cache.Get("Scan", 36, false, 200, TextAlign::Center)->texture, a->texture);
    EXPECT_NE(cache.Get("Scan", 36, false, 300, TextAlign::Left)->texture, a->texture);
    // One render for the first request plus four for the variants makes 5; the repeated request
    // adds none.
    EXPECT_EQ(cache.Renders(), 5);
}

TEST(TextCache, WrapsLongTextAndNewlinesIntoLines) {
    test::SoftwareCanvas canvas;
    TextCache cache(*canvas.renderer, kFonts);
    const auto one = cache.Get("Cat", 30, false, 400, TextAlign::Center);
    const auto wrapped =
        cache.Get("A very long sentence that cannot fit on one line", 30, false, 200, TextAlign::Center);
    const auto broken = cache.Get("Line one\nLine two\nLine three", 30, false, 400, TextAlign::Left);
    ASSERT_TRUE(one && wrapped && broken);
    EXPECT_LE(wrapped->width, 200);
    // The single line "Cat" at the same size is the yardstick, so the checks hold whatever line
    // height the font has.
    EXPECT_GE(wrapped->height, one->height * 3);
    EXPECT_GE(broken->height, one->height * 3);
}

TEST(TextCache, CyrillicRendersAsRealGlyphs) {
    test::SoftwareCanvas canvas(200, 100);
    TextCache cache(*canvas.renderer, kFonts);
    // A font without Cyrillic draws the same missing-glyph box for both letters.
    const auto zhe = cache.Get("Ж", 60, false, 0, TextAlign::Center);
    const auto shcha = cache.Get("Щ", 60, false, 0, TextAlign::Center);
    ASSERT_TRUE(zhe && shcha);
    // Each letter gets its own 100 by 100 half of the canvas, so pixel (x, y) of one is compared
    // with (x + 100, y) of the other.
    const SDL_Rect left{0, 0, zhe->width, zhe->height}, right{100, 0, shcha->width, shcha->height};
    SDL_RenderCopy(canvas.renderer.get(), zhe->texture, nullptr, &left);
    SDL_RenderCopy(canvas.renderer.get(), shcha->texture, nullptr, &right);
    int inked = 0, different = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const SDL_Color a = canvas.Pixel(x, y), b = canvas.Pixel(x + 100, y);
            inked += a.r > 128;
            // Counts pixels inked in just one of the halves: red values 200 and 90 give true !=
            // false and add 1, while 200 and 180 add nothing.
            different += (a.r > 128) != (b.r > 128);
        }
    EXPECT_GT(inked, 100);
    EXPECT_GT(different, 100);
}

TEST(TextCache, NothingToDrawGivesNothing) {
    test::SoftwareCanvas canvas;
    TextCache cache(*canvas.renderer, kFonts);
    EXPECT_FALSE(cache.Get("", 30, false, 100, TextAlign::Center));
    EXPECT_FALSE(cache.Get("x", 0, false, 100, TextAlign::Center));
    EXPECT_TRUE(cache.Get("x", 100000, false, 100, TextAlign::Center));  // capped, not refused
}

TEST(TextCache, WithoutFontsTextsAreSkippedAndSaidOnce) {
    test::SoftwareCanvas canvas;
    test::TempDir empty;
    // Cleared before the cache is built, so the message is found whether the constructor or Get
    // logs it, and an older one cannot pass for it.
    Log::ClearRecent();
    TextCache cache(*canvas.renderer, empty.path());
    EXPECT_FALSE(cache.HasFonts());
    EXPECT_FALSE(cache.Get("Scan", 30, false, 100, TextAlign::Center));
    EXPECT_TRUE(Log::LastContaining("fonts-dejavu-core"));
}

TEST(TextCache, TexturesNotDrawnForAWhileAreDropped) {
    test::SoftwareCanvas canvas;
    TextCache cache(*canvas.renderer, kFonts);
    for (int i = 0; i < 50; ++i) {
        cache.Get(std::to_string(i), 30, false, 0, TextAlign::Center);  // a counter ticking
        cache.Get("Energy", 30, false, 0, TextAlign::Center);           // a label drawn every frame
        cache.EndFrame();
    }
    // The counter texts are no longer requested here. The last of them, "49", was used in the
    // final frame of the loop above, so it needs the full limit to age out; 60 more frames leave a
    // margin. "Energy" is renewed every frame and is the one texture left.
    for (std::uint64_t i = 0; i < TextCache::kEvictAfterFrames + 60; ++i) {
        cache.Get("Energy", 30, false, 0, TextAlign::Center);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.TextureCount(), 1u);
}

}  // namespace
}  // namespace purrlens
