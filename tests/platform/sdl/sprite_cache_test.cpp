#include "platform/sdl/sprite_cache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "../../support/temp_dir.hpp"
#include "engine/log.hpp"
#include "sdl_test_support.hpp"

namespace purrlens {
namespace {

class SpriteCacheTest : public ::testing::Test {
protected:
    SpriteCacheTest() {
        dir.Write("cats/5.svg", test::SquareSvg("#ff0000"));
        dir.Write("ui/button.svg", test::SquareSvg("#00ff00", 40));
        dir.Write("ui/button.png", "not really a png");  // a PNG wins over the SVG of the same name
        dir.Write("ui/broken.svg", "<svg");
        dir.Write("ui/sizeless.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)");
        dir.Write(
            "ui/viewbox.svg",
            "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg'\n viewBox='0 0 20 10'><rect "
            "width='20' height='10' fill='#00f'/></svg>");
        dir.Write("notes.txt", "ignored");
    }
    void SetUp() override {
        std::filesystem::create_directories(dir / "flags");
        SurfacePtr png(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(png.get(), nullptr, SDL_MapRGBA(png->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(png.get(), (dir / "flags/ru.png").c_str()), 0);
        cache = std::make_unique<SpriteCache>(*canvas.renderer, dir.path());
    }

    test::TempDir dir;
    test::SoftwareCanvas canvas;
    std::unique_ptr<SpriteCache> cache;
};

// Read with the folder, or alone while the folder is read behind: the same files.
TEST_F(SpriteCacheTest, FindsSpritesByPathWithoutExtension) {
    for (const auto reading : {SpriteCache::Reading::AtStart, SpriteCache::Reading::Behind}) {
        SCOPED_TRACE(reading == SpriteCache::Reading::AtStart ? "at start" : "behind");
        cache = std::make_unique<SpriteCache>(*canvas.renderer, dir.path(), reading);
        EXPECT_TRUE(cache->Has("cats/5"));
        EXPECT_TRUE(cache->Has("flags/ru"));
        EXPECT_FALSE(cache->Has("notes"));
        EXPECT_FALSE(cache->Has("cats/5.svg"));
        EXPECT_FALSE(cache->Has("flags/../cats/5"));
        ASSERT_TRUE(cache->NaturalSize("flags/ru"));
        EXPECT_EQ(*cache->NaturalSize("flags/ru"), (Vec2{8, 4}));
        EXPECT_EQ(*cache->NaturalSize("cats/5"), (Vec2{10, 10}));
        ASSERT_TRUE(cache->NaturalSize("ui/viewbox"));  // a view box alone gives the size
        EXPECT_EQ(*cache->NaturalSize("ui/viewbox"), (Vec2{20, 10}));
        // The PNG of that name was chosen, and it is no PNG.
        EXPECT_EQ(cache->Get("ui/button", 40, 40), nullptr);
    }
}

TEST_F(SpriteCacheTest, RasterisesAnSvgOncePerSizeStep) {
    SDL_Texture* a = cache->Get("cats/5", 200, 200);
    ASSERT_NE(a, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(a, nullptr, nullptr, &w, &h);
    EXPECT_GE(w, 200);
    EXPECT_LE(w, 225);
    EXPECT_EQ(w, h);
    EXPECT_EQ(cache->Get("cats/5", 201, 199), a);  // same step: no new raster
    EXPECT_EQ(cache->Rasterisations(), 1);
    SDL_Texture* b = cache->Get("cats/5", 50, 50);
    EXPECT_NE(b, a);
    EXPECT_EQ(cache->Rasterisations(), 2);
    // A stretched rectangle is covered on its longer side.
    SDL_QueryTexture(cache->Get("cats/5", 300, 20), nullptr, nullptr, &w, &h);
    EXPECT_GE(w, 300);
}

TEST_F(SpriteCacheTest, AnSvgSizeIsReadFromItsTagUnlessItNeedsTheDecoder) {
    // Plain and "px" sizes and a view box alone are read, the same as the decoder gives them;
    // other units need the decoder to convert them.
    dir.Write(
        "ui/px.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="30px" height="12px"><rect width="30" height="12"/></svg>)");
    dir.Write(
        "ui/mm.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="10mm"><rect width="5" height="5"/></svg>)");
    cache = std::make_unique<SpriteCache>(*canvas.renderer, dir.path());
    struct Case {
        const char* sprite;
        Vec2 size;
        int decodes;  // after this sprite's size was asked for
    };
    for (const Case& c : {Case{"cats/5", {10, 10}, 0}, Case{"ui/viewbox", {20, 10}, 0},
                          Case{"ui/px", {30, 12}, 0}, Case{"ui/mm", {38, 38}, 1}}) {
        const auto size = cache->NaturalSize(c.sprite);
        ASSERT_TRUE(size) << c.sprite;
        EXPECT_NEAR(size->x, c.size.x, 1) << c.sprite;
        EXPECT_NEAR(size->y, c.size.y, 1) << c.sprite;
        EXPECT_EQ(cache->Decodes(), c.decodes) << c.sprite;
    }
}

TEST_F(SpriteCacheTest, AnExactFitHasExactlyTheAskedPixelsUntilThePictureHasTooManySizes) {
    int w = 0, h = 0;
    // Stretched to the rectangle, fractions dropped as the renderer drops them.
    SDL_QueryTexture(cache->Get("cats/5", 123.7f, 45.2f, SpriteCache::Fit::Exact), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 123);
    EXPECT_EQ(h, 45);
    EXPECT_EQ(cache->Get("cats/5", 123.2f, 45.9f, SpriteCache::Fit::Exact),
              cache->Get("cats/5", 123.7f, 45.2f, SpriteCache::Fit::Exact));
    for (int i = 1; i < SpriteCache::kMaxExactSizes; ++i)
        ASSERT_NE(cache->Get("cats/5", 200.0f + i, 200, SpriteCache::Fit::Exact), nullptr);
    // A picture seen at that many sizes changes size: it gets size steps like an animated one.
    SDL_QueryTexture(cache->Get("cats/5", 300, 300, SpriteCache::Fit::Exact), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, SpriteCache::QuantiseUp(300));
    // Once the old sizes are dropped, exact fits are made again.
    for (std::uint64_t i = 0; i < SpriteCache::kEvictAfterFrames + 120; ++i) cache->EndFrame();
    SDL_QueryTexture(cache->Get("cats/5", 301, 299, SpriteCache::Fit::Exact), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 301);
    EXPECT_EQ(h, 299);
}

TEST_F(SpriteCacheTest, OpaquePicturesAreKnownAsSuch) {
    dir.Write(
        "ui/holey.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="5"/></svg>)");
    cache = std::make_unique<SpriteCache>(*canvas.renderer, dir.path());
    for (const auto fit : {SpriteCache::Fit::Steps, SpriteCache::Fit::Exact}) {
        EXPECT_TRUE(cache->IsOpaque(cache->Get("cats/5", 64, 64, fit)));
        EXPECT_FALSE(cache->IsOpaque(cache->Get("ui/holey", 64, 64, fit)));
    }
    EXPECT_TRUE(cache->IsOpaque(cache->Get("flags/ru", 64, 64)));
}

TEST_F(SpriteCacheTest, TexturesHaveTheCanvasPixelFormat) {
    // The software renderer copies a texture of the canvas's format without converting each pixel.
    for (SDL_Texture* texture :
         {cache->Get("cats/5", 64, 64), cache->Get("cats/5", 70, 30, SpriteCache::Fit::Exact),
          cache->Get("flags/ru", 8, 4)}) {
        Uint32 format = 0;
        ASSERT_EQ(SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(format, SDL_PIXELFORMAT_ARGB8888) << SDL_GetPixelFormatName(format);
    }
}

TEST_F(SpriteCacheTest, MissingAndBrokenSpritesAreNothingWithOneLogLineEach) {
    Log::ClearRecent();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cache->Get("cats/99", 100, 100), nullptr);
        EXPECT_EQ(cache->Get("ui/broken", 100, 100), nullptr);
        EXPECT_EQ(cache->Get("ui/sizeless", 100, 100), nullptr);
        EXPECT_EQ(cache->Get("../../etc/passwd", 100, 100), nullptr);
    }
    int missing = 0, broken = 0;
    for (const auto& line : Log::Recent()) {
        missing += line.find("\"cats/99\"") != std::string::npos;
        broken += line.find("\"ui/broken\"") != std::string::npos;
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(broken, 1);
}

// A page's later screens' pictures arrive after its first frame: asked for before, they draw
// nothing without a log line; after, they draw, and the files read before are the same files.
TEST_F(SpriteCacheTest, FilesThatArriveLaterDrawOnceTheyHave) {
    Log::ClearRecent();
    cache->SetFilesToCome(true);
    SDL_Texture* early = cache->Get("cats/5", 100, 100);
    ASSERT_NE(early, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(cache->Get("rullet/3", 100, 100), nullptr);
        EXPECT_FALSE(cache->NaturalSize("rullet/3"));
        cache->EndFrame();
    }
    dir.Write("rullet/3.svg", test::SquareSvg("#0000ff", 30));
    dir.Write("cats/5.svg", "<svg");  // a file read before is not read again
    cache->AddArrivedFiles();
    cache->SetFilesToCome(false);
    EXPECT_TRUE(cache->Has("rullet/3"));
    ASSERT_TRUE(cache->NaturalSize("rullet/3"));
    EXPECT_EQ(*cache->NaturalSize("rullet/3"), (Vec2{30, 30}));
    EXPECT_NE(cache->Get("rullet/3", 100, 100), nullptr);
    EXPECT_EQ(cache->Get("cats/5", 100, 100), early);
    // Once nothing more is to come, a sprite still without a file is said once.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cache->Get("rullet/99", 100, 100), nullptr);
    int lines = 0, early_lines = 0;
    for (const auto& line : Log::Recent()) {
        lines += line.find("\"rullet/99\"") != std::string::npos;
        early_lines += line.find("\"rullet/3\"") != std::string::npos;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(early_lines, 0);
}

// A window reads the folder behind its first frame: what that frame asks for is read alone; a
// sprite whose file is not there yet draws nothing and is not reported until the folder is in.
TEST_F(SpriteCacheTest, FilesReadBehindTheFirstFrameDrawOnceTheyAreIn) {
    // Too large: one asked for while the folder is read, one never asked for.
    for (const char* huge : {"ui/huge.png", "ui/unasked.png"}) {
        dir.Write(huge, "");
        std::filesystem::resize_file(dir / huge, SpriteCache::kMaxFileBytes + 1);
    }
    cache = std::make_unique<SpriteCache>(*canvas.renderer, dir.path(), SpriteCache::Reading::Behind);
    Log::ClearRecent();
    ASSERT_NE(cache->Get("cats/5", 100, 100), nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(cache->Get("rullet/3", 100, 100), nullptr);
        EXPECT_FALSE(cache->NaturalSize("rullet/3"));
        EXPECT_EQ(cache->Get("ui/huge", 100, 100), nullptr);
        EXPECT_EQ(cache->Get("../../etc/passwd", 100, 100), nullptr);
        cache->EndFrame();
    }
    EXPECT_TRUE(cache->ReadingFolder());  // nothing is taken in before the folder is read

    dir.Write("rullet/3.svg", test::SquareSvg("#0000ff", 30));
    dir.Write("cats/5.svg", "<svg");  // a file read alone is not replaced
    cache->StartReadingFolder();
    while (cache->ReadingFolder()) {
        cache->EndFrame();
        std::this_thread::yield();
    }
    ASSERT_TRUE(cache->NaturalSize("rullet/3"));
    EXPECT_EQ(*cache->NaturalSize("rullet/3"), (Vec2{30, 30}));
    EXPECT_NE(cache->Get("rullet/3", 100, 100), nullptr);
    // A new size is made from the bytes read alone (the folder's frames may have dropped the first).
    EXPECT_NE(cache->Get("cats/5", 300, 300), nullptr);
    EXPECT_TRUE(cache->Has("ui/viewbox"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache->Get("rullet/99", 100, 100), nullptr);
        EXPECT_EQ(cache->Get("ui/huge", 100, 100), nullptr);
    }
    const auto count = [](const std::string& text) {
        int lines = 0;
        for (const auto& line : Log::Recent()) lines += line.find(text) != std::string::npos;
        return lines;
    };
    EXPECT_EQ(count("\"rullet/99\""), 1);
    EXPECT_EQ(count("\"rullet/3\""), 0);
    EXPECT_EQ(count("huge.png is too large"), 1);
    EXPECT_EQ(count("unasked.png is too large"), 1);
}

TEST_F(SpriteCacheTest, RastersNotDrawnForAWhileAreDropped) {
    ASSERT_NE(cache->Get("cats/5", 100, 100), nullptr);
    ASSERT_NE(cache->Get("flags/ru", 100, 100), nullptr);
    const auto before = cache->TextureCount();
    EXPECT_EQ(before, 2u);
    for (std::uint64_t i = 0; i < SpriteCache::kEvictAfterFrames + 120; ++i) cache->EndFrame();
    EXPECT_EQ(cache->TextureCount(), 1u);  // the PNG stays: it has one size only
    ASSERT_NE(cache->Get("cats/5", 100, 100), nullptr);
    EXPECT_EQ(cache->Rasterisations(), 2);
}

// Past the budget the rasters drawn longest ago go first; one drawn in the last two frames, or made
// ahead for a screen that has not drawn it yet, stays even over the budget.
TEST_F(SpriteCacheTest, PastTheBudgetTheRastersDrawnLongestAgoGoFirst) {
    using Fit = SpriteCache::Fit;
    ASSERT_NE(cache->Get("cats/5", 64, 64, Fit::Exact), nullptr);  // the old screen's
    const std::size_t one = cache->RasterBytes();
    for (int i = 0; i < 3; ++i) cache->EndFrame();
    cache->Warm({{"ui/viewbox", 90, 45, Fit::Exact, false}});  // the coming screen's
    for (int i = 0; i < 5000 && cache->Warmed() < 1; ++i) {
        cache->EndFrame();
        SDL_Delay(1);
    }
    ASSERT_EQ(cache->Warmed(), 1);
    for (int i = 0; i < 3; ++i) cache->EndFrame();
    ASSERT_NE(cache->Get("cats/5", 65, 65, Fit::Exact), nullptr);  // drawn now
    ASSERT_NE(cache->Get("cats/5", 66, 66, Fit::Exact), nullptr);
    const int made = cache->Rasterisations();
    EXPECT_EQ(made, 3);

    cache->SetRasterBudget(one);  // room for one of the three sizes
    cache->EndFrame();
    EXPECT_GT(cache->RasterBytes(), one);  // what was just drawn and what waits stay
    for (const auto& [w, h] : {std::pair{65, 65}, {66, 66}})
        EXPECT_NE(cache->Get("cats/5", w, h, Fit::Exact), nullptr);
    EXPECT_NE(cache->Get("ui/viewbox", 90, 45, Fit::Exact), nullptr);
    EXPECT_EQ(cache->Rasterisations(), made);
    ASSERT_NE(cache->Get("cats/5", 64, 64, Fit::Exact), nullptr);  // dropped: made again
    EXPECT_EQ(cache->Rasterisations(), made + 1);

    // Once nothing was drawn for two frames, the budget holds again at the next raster kept.
    for (int i = 0; i < 3; ++i) cache->EndFrame();
    ASSERT_NE(cache->Get("cats/5", 67, 67, Fit::Exact), nullptr);
    cache->EndFrame();
    EXPECT_EQ(cache->RasterBytes(), 67u * 67 * 4);
}

// Sizes asked for ahead are made on the cache's threads and found by Get as if drawn before: the
// same texture sizes and fits, no rasterising on the drawing thread, nothing made twice.
TEST_F(SpriteCacheTest, WarmedSizesAreMadeAheadAndFoundReady) {
    using Fit = SpriteCache::Fit;
    ASSERT_NE(cache->Get("cats/5", 40, 40, Fit::Exact), nullptr);  // kept already: not made again
    const int before = cache->Rasterisations();
    cache->Warm({{"cats/5", 123.7f, 45.2f, Fit::Exact, false},
                 {"cats/5", 200, 200, Fit::Steps, false},
                 {"ui/viewbox", 100, 100, Fit::Exact, true},  // fitted inside: 100 x 50
                 {"cats/5", 40, 40, Fit::Exact, false},
                 {"flags/ru", 64, 64, Fit::Exact, false},  // a PNG has no sizes to make
                 {"cats/99", 64, 64, Fit::Exact, false},   // missing: nothing, and no crash
                 {"ui/broken", 64, 64, Fit::Exact, false}});
    for (int i = 0; i < 5000 && cache->Warmed() < 3; ++i) {
        cache->EndFrame();
        SDL_Delay(1);
    }
    ASSERT_EQ(cache->Warmed(), 3);
    int w = 0, h = 0;
    SDL_QueryTexture(cache->Get("cats/5", 123.7f, 45.2f, Fit::Exact), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 123);
    EXPECT_EQ(h, 45);
    SDL_QueryTexture(cache->Get("cats/5", 201, 199), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, SpriteCache::QuantiseUp(201));
    SDL_QueryTexture(cache->Get("ui/viewbox", 100, 50, Fit::Exact), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
    EXPECT_TRUE(cache->IsOpaque(cache->Get("cats/5", 123.7f, 45.2f, Fit::Exact)));
    EXPECT_EQ(cache->Rasterisations(), before);
    // Asked for again once kept: nothing more is made.
    cache->Warm({{"cats/5", 200, 200, Fit::Steps, false}});
    for (int i = 0; i < 50; ++i) cache->EndFrame();
    EXPECT_EQ(cache->Warmed(), 3);
}

// A Get while the same size is being made ahead takes that raster (waiting for it, or making it
// itself when it has not started): one texture either way.
TEST_F(SpriteCacheTest, AGetDuringAWarmMakesEachSizeOnce) {
    std::vector<SpriteCache::Want> wants;
    for (int size = 100; size < 400; size += 10)
        wants.push_back({"cats/5", float(size), float(size), SpriteCache::Fit::Steps, false});
    cache->Warm(wants);
    for (const auto& want : wants) ASSERT_NE(cache->Get(want.sprite, want.width, want.height), nullptr);
    for (int i = 0; i < 5000 && cache->Rasterisations() + cache->Warmed() < int(cache->TextureCount()); ++i) {
        cache->EndFrame();
        SDL_Delay(1);
    }
    EXPECT_EQ(cache->Rasterisations() + cache->Warmed(), int(cache->TextureCount()));
}

// An animated size whose step is not kept yet is drawn from a kept step of the same picture
// while the cache's threads make it: no frame of an animation rasterises.
TEST_F(SpriteCacheTest, AnAnimatedSizeDrawsAKeptStepWhileItsOwnIsMadeAhead) {
    using Fit = SpriteCache::Fit;
    const auto widthOf = [](SDL_Texture* texture) {
        int w = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
        return w;
    };
    // Nothing of the picture kept: nothing to stand in, so it is made at once.
    ASSERT_EQ(widthOf(cache->Get("cats/5", 100, 100, Fit::Animated)), SpriteCache::QuantiseUp(100));
    ASSERT_EQ(widthOf(cache->Get("cats/5", 30, 30, Fit::Exact)), 30);  // exact rasters never stand in
    ASSERT_EQ(cache->Rasterisations(), 2);
    struct Case {
        float size;
        int standIn;  // the kept step drawn meanwhile: the next larger, else the largest below
    };
    for (const Case c : {Case{40, SpriteCache::QuantiseUp(100)}, Case{300, SpriteCache::QuantiseUp(100)},
                         Case{200, SpriteCache::QuantiseUp(300)}}) {
        EXPECT_EQ(widthOf(cache->Get("cats/5", c.size, c.size, Fit::Animated)), c.standIn) << c.size;
        EXPECT_EQ(cache->Rasterisations(), 2) << c.size;
        const int warmed = cache->Warmed();
        for (int i = 0; i < 5000 && cache->Warmed() == warmed; ++i) {
            cache->EndFrame();
            SDL_Delay(1);
        }
        EXPECT_EQ(widthOf(cache->Get("cats/5", c.size, c.size, Fit::Animated)),
                  SpriteCache::QuantiseUp(c.size))
            << c.size;
    }
    // Other pictures and plain steps are made when first drawn, as before.
    EXPECT_EQ(widthOf(cache->Get("cats/5", 50, 50, Fit::Steps)), SpriteCache::QuantiseUp(50));
    EXPECT_EQ(cache->Rasterisations(), 3);
}

TEST(SpriteCacheSteps, QuantiseUpByAtMostAnEighth) {
    struct Case {
        float in;
        int out;
    };
    for (const Case c : {Case{0.2f, 1}, Case{1, 1}, Case{7, 7}, Case{8, 8}, Case{9, 9}, Case{16, 16},
                         Case{17, 18}, Case{100, 104}, Case{104, 104}, Case{105, 112}, Case{129, 144},
                         Case{1000, 1024}, Case{99999, 4096}}) {
        EXPECT_EQ(SpriteCache::QuantiseUp(c.in), c.out) << c.in;
        EXPECT_LE(SpriteCache::QuantiseUp(c.in), std::max(1.0f, c.in) * 1.125f + 1) << c.in;
    }
}

TEST(SpriteCacheFolder, AMissingFolderIsNoCrash) {
    test::SoftwareCanvas canvas;
    test::TempDir dir;
    SpriteCache cache(*canvas.renderer, dir / "nothing");
    EXPECT_EQ(cache.Get("cats/5", 10, 10), nullptr);
}

}  // namespace
}  // namespace purrlens
