#include "platform/sdl/raster_file_cache.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "../../support/temp_dir.hpp"
#include "engine/log.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "sdl_test_support.hpp"

namespace purrlens {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A raster whose every pixel differs from its neighbours, so a moved or changed byte shows.
SurfacePtr Pattern(int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int i = 0; i < width * height; ++i)
        pixels[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    return surface;
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    return a.w == b.w && a.h == b.h && a.format->format == b.format->format && a.pitch == b.pitch &&
           std::memcmp(a.pixels, b.pixels, static_cast<std::size_t>(a.pitch) * a.h) == 0;
}

int LinesNaming(const std::string& text) {
    int n = 0;
    for (const auto& line : Log::Recent()) n += line.find(text) != std::string::npos;
    return n;
}

std::size_t FilesIn(const std::filesystem::path& folder) {
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

class RasterFileCacheTest : public ::testing::Test {
protected:
    test::SoftwareCanvas canvas;  // SDL started for the surfaces
    test::TempDir dir;
    RasterFileCache disk{dir / "cache" / "rasters"};
    const std::vector<std::uint8_t> svg = Bytes(test::SquareSvg("#ff0000"));
};

// What is kept is read back pixel for pixel, for that picture, that size and those SVG bytes only,
// in a folder of the user's alone; the folder keeps only what it is told to.
TEST_F(RasterFileCacheTest, KeepsOneRasterPerPictureAndGivesItBackForTheSameBytesAndSize) {
    const SurfacePtr raster = Pattern(37, 21);
    disk.Write("bg/splash", "37x21", svg, *raster);
    const SurfacePtr back = disk.Read("bg/splash", "37x21", svg);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(*raster, *back));
    EXPECT_EQ(std::filesystem::status(disk.folder()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    Log::ClearRecent();
    EXPECT_EQ(disk.Read("bg/splash", "38x21", svg), nullptr);  // another size
    EXPECT_EQ(disk.Read("bg/other", "37x21", svg), nullptr);   // another picture
    EXPECT_EQ(disk.Read("bg/splash", "37x21", Bytes(test::SquareSvg("#00ff00"))), nullptr);  // changed
    EXPECT_TRUE(Log::Recent().empty());  // none of them is a fault

    disk.Write("ui/logo", "8x8", svg, *Pattern(8, 8));
    disk.Write("bg/splash", "40x24", svg, *Pattern(40, 24));  // the window grew
    dir.Write("cache/rasters/notes.txt", "not ours");
    dir.Write("cache/rasters/" + disk.FileFor("bg/splash", "9x9").filename().string() + ".part", "a crash's");
    EXPECT_EQ(FilesIn(disk.folder()), 5u);
    disk.KeepOnly({disk.FileFor("bg/splash", "40x24"), disk.FileFor("ui/logo", "8x8")});
    EXPECT_EQ(disk.Read("bg/splash", "37x21", svg), nullptr);
    EXPECT_NE(disk.Read("bg/splash", "40x24", svg), nullptr);
    EXPECT_NE(disk.Read("ui/logo", "8x8", svg), nullptr);
    EXPECT_EQ(FilesIn(disk.folder()), 3u);  // and the file that is not a raster
}

// A damaged file is ignored with one log line naming it, and the next write mends it.
TEST_F(RasterFileCacheTest, ADamagedFileIsIgnoredWithOneLogLineAndMendedByTheNextWrite) {
    using Damage = std::function<void(std::string&)>;
    struct Case {
        const char* what;
        Damage damage;
    };
    const Case cases[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 5); }},
        {"header only, cut", [](std::string& b) { b.resize(20); }},
        {"one pixel changed", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
        {"not a raster file", [](std::string& b) { b[0] = 'X'; }},
        {"width grown", [](std::string& b) { b[8] = static_cast<char>(b[8] + 1); }},
        {"huge size", [](std::string& b) { std::memset(b.data() + 8, 0xff, 8); }},
        {"bytes added", [](std::string& b) { b += "trailing"; }},
    };
    const SurfacePtr raster = Pattern(30, 20);
    for (const Case& c : cases) {
        disk.Write("bg/splash", "30x20", svg, *raster);
        const auto file = disk.FileFor("bg/splash", "30x20");
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        c.damage(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        Log::ClearRecent();
        EXPECT_EQ(disk.Read("bg/splash", "30x20", svg), nullptr) << c.what;
        EXPECT_EQ(LinesNaming(file.string()), 1) << c.what;
        disk.Write("bg/splash", "30x20", svg, *raster);
        const SurfacePtr mended = disk.Read("bg/splash", "30x20", svg);
        ASSERT_NE(mended, nullptr) << c.what;
        EXPECT_TRUE(SamePixels(*raster, *mended)) << c.what;
    }
}

// A named pipe in a raster's place is refused at once rather than waited on.
TEST_F(RasterFileCacheTest, SomethingOtherThanAFileInItsPlaceIsNoRaster) {
    std::filesystem::create_directories(disk.folder());
    const auto file = disk.FileFor("bg/splash", "30x20");
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    Log::ClearRecent();
    EXPECT_EQ(disk.Read("bg/splash", "30x20", svg), nullptr);
    EXPECT_EQ(LinesNaming(file.string()), 1);
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_EQ(disk.Read("bg/splash", "30x20", svg), nullptr);
    disk.Write("bg/splash", "30x20", svg, *Pattern(30, 20));  // a folder in the way: logged, no crash
    disk.KeepOnly({});
    EXPECT_TRUE(std::filesystem::is_directory(file));  // it stays: only files are ours to remove
}

TEST_F(RasterFileCacheTest, AFolderThatCannotBeMadeCostsOneLogLineAndNoRaster) {
    dir.Write("cache", "a file where the folder would be");
    Log::ClearRecent();
    disk.Write("bg/splash", "30x20", svg, *Pattern(30, 20));
    EXPECT_EQ(LinesNaming("cannot keep the raster"), 1);
    EXPECT_EQ(disk.Read("bg/splash", "30x20", svg), nullptr);
}

// Warmed OnDisk, a picture is rasterised at the first start and read back at the next, the same
// pixels, every size of it; warmed in memory, nothing is written. A start that wants other sizes
// leaves only those.
TEST(SpriteCacheOnDisk, TheFirstStartKeepsTheRastersAndTheNextReadsThem) {
    test::TempDir sprites, data;
    sprites.Write("bg/splash.svg", test::SquareSvg("#ff0000", 40));
    sprites.Write("ui/logo.svg", test::SquareSvg("#0000ff", 20));
    const auto folder = data / "rasters";
    std::vector<SpriteCache::Want> wants = {{"bg/splash", 90, 160, SpriteCache::Fit::Exact, false},
                                            {"ui/logo", 50, 50, SpriteCache::Fit::Steps, false},
                                            {"ui/logo", 30, 30, SpriteCache::Fit::Steps, false}};
    test::SoftwareCanvas canvas(90, 160);
    const auto start = [&](SpriteCache::Kept kept) {
        auto cache = std::make_unique<SpriteCache>(*canvas.renderer, sprites.path());
        cache->KeepOnDisk(folder);
        cache->Warm(wants, kept);
        for (int i = 0; i < 5000 && cache->Warmed() < int(wants.size()); ++i) {
            cache->EndFrame();
            SDL_Delay(1);
        }
        EXPECT_EQ(cache->Warmed(), int(wants.size()));
        return cache;
    };
    const auto drawn = [&](SpriteCache& cache) {
        canvas.Clear();
        SDL_RenderCopy(canvas.renderer.get(), cache.Get("bg/splash", 90, 160, SpriteCache::Fit::Exact),
                       nullptr, nullptr);
        return canvas.Pixel(45, 80);
    };

    EXPECT_EQ(start(SpriteCache::Kept::InMemory)->WarmedFromDisk(), 0);
    EXPECT_EQ(FilesIn(folder), 0u);

    auto first = start(SpriteCache::Kept::OnDisk);
    EXPECT_EQ(first->WarmedFromDisk(), 0);
    EXPECT_EQ(FilesIn(folder), 3u);
    const SDL_Color made = drawn(*first);
    EXPECT_TRUE(test::Near(made, 255, 0, 0));
    first.reset();

    auto next = start(SpriteCache::Kept::OnDisk);
    EXPECT_EQ(next->WarmedFromDisk(), 3);
    EXPECT_EQ(next->Rasterisations(), 0);
    const SDL_Color read = drawn(*next);
    EXPECT_EQ(std::tie(read.r, read.g, read.b, read.a), std::tie(made.r, made.g, made.b, made.a));
    EXPECT_TRUE(next->IsOpaque(next->Get("bg/splash", 90, 160, SpriteCache::Fit::Exact)));
    next.reset();

    // The picture changed: made again from its new bytes, and kept in place of the old.
    sprites.Write("bg/splash.svg", test::SquareSvg("#00ff00", 40));
    auto changed = start(SpriteCache::Kept::OnDisk);
    EXPECT_EQ(changed->WarmedFromDisk(), 2);  // the logo's two sizes only
    EXPECT_TRUE(test::Near(drawn(*changed), 0, 255, 0));
    EXPECT_EQ(FilesIn(folder), 3u);
    changed.reset();

    // Another window: the logo at one other size. The folder then holds that alone.
    wants = {{"ui/logo", 40, 40, SpriteCache::Fit::Steps, false}};
    EXPECT_EQ(start(SpriteCache::Kept::OnDisk)->WarmedFromDisk(), 0);
    EXPECT_EQ(FilesIn(folder), 1u);
    EXPECT_EQ(start(SpriteCache::Kept::OnDisk)->WarmedFromDisk(), 1);
}

}  // namespace
}  // namespace purrlens
