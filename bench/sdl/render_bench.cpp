// One frame of a typical screen drawn offscreen: with the sprite and text caches, against
// decoding every sprite and rendering every text again each frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/engine.hpp"
#include "engine/settings_store.hpp"
#include "engine/wall_clock.hpp"
#include "platform/camera/camera_feed.hpp"
#include "platform/sdl/canvas_painter.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sprite_cache.hpp"
#include "platform/sdl/text_cache.hpp"

namespace purrlens {
namespace {

// Builds a scene tree of cat cards over temporary sprite files and times drawing it in two ways.
// Screen sets up the platform and engine on a store that keeps nothing, so no saved settings
// affect the scene. BM_FrameWithCaches draws once before its loop, then times SdlPlatform::Render
// with what that first frame left cached. BM_FrameLoadingEachTime borrows just the platform's
// renderer and builds its own caches, painter and scene renderer inside the timed loop, so their
// setup and teardown count towards each frame.
class NullStore final : public SettingsStore {
public:
    int GetInt(std::string_view, int d) const override { return d; }
    float GetFloat(std::string_view, float d) const override { return d; }
    std::string GetString(std::string_view, std::string_view d) const override { return std::string(d); }
    void SetInt(std::string_view, int) override {}
    void SetFloat(std::string_view, float) override {}
    void SetString(std::string_view, std::string_view) override {}
    // Agrees with the getters above, which hand back the caller's default as if no key were
    // stored.
    bool HasKey(std::string_view) const override { return false; }
    void DeleteKey(std::string_view) override {}
    void Commit() override {}
};

const std::string kCatSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><circle cx="50" cy="55" r="40" fill="#f4a460"/>)"
    R"(<polygon points="15,35 25,0 45,20" fill="#f4a460"/><polygon points="85,35 75,0 55,20" fill="#f4a460"/>)"
    R"(<circle cx="35" cy="50" r="6" fill="#222"/><circle cx="65" cy="50" r="6" fill="#222"/></svg>)";

// A gallery-like screen: a background, 24 cat cards with a name and a level each, and counters.
struct Screen {
    // The driver variables must be set before SdlPlatform::Create, since SDL reads them when it
    // starts. The final 1 replaces a value inherited from the shell, so the benchmark needs
    // neither a display nor a sound device.
    Screen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::random_device rd;
        // The random suffix keeps concurrent runs from writing into, or deleting, each other's
        // folder.
        root = std::filesystem::temp_directory_path() / ("purrlens-bench-" + std::to_string(rd()));
        for (int i = 0; i < 24; ++i) {
            std::filesystem::create_directories(root / "sprites/cats");
            // The stream is a temporary, closed at the end of the statement, so each file is
            // complete on disk before anything loads it. The pictures are identical but the names
            // differ, giving each card a sprite of its own.
            std::ofstream(root / "sprites/cats" / (std::to_string(i) + ".svg")) << kCatSvg;
        }
        SdlOptions options;
        options.offscreen = true;
        options.assetsDir = root;
        options.dataDir = root / "data";
        options.cameraDeviceDir = root / "no-devices";
        std::string error;
        sdl = SdlPlatform::Create(options, error);
        engine = std::make_unique<Engine>(*sdl, store, clock, root);
        GameObject& background = engine->CreateObject("fon");
        background.rect.size = {720, 1280};
        background.image.emplace();
        background.image->color = {0.95f, 0.9f, 0.8f, 1};
        for (int i = 0; i < 24; ++i) {
            GameObject& card = engine->CreateObject("cat" + std::to_string(i), &background);
            card.rect.size = {200, 200};
            // Three columns 240 apart and eight rows 140 apart: card 7 has column 7 % 3 = 1 and
            // row 7 / 3 = 2, so it sits at (0, 220).
            card.rect.position = {-240.0f + 240 * (i % 3), 500.0f - 140 * (i / 3)};
            card.image.emplace();
            card.image->sprite = "cats/" + std::to_string(i);
            GameObject& label = engine->CreateObject("name", &card);
            label.rect.size = {200, 40};
            label.rect.position = {0, -110};
            label.text.emplace();
            // The number in the first line makes the 24 texts distinct, although levels repeat
            // after 15 cards.
            label.text->text = "Британская " + std::to_string(i) + "\nLevel " + std::to_string(i % 15);
            label.text->fontSize = 22;
        }
    }
    // The engine was built on *sdl, so it goes before the platform. The error_code overload keeps
    // a failed removal from throwing out of the destructor.
    ~Screen() {
        engine.reset();
        sdl.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
    NullStore store;
    ManualWallClock clock;
    std::unique_ptr<SdlPlatform> sdl;
    std::unique_ptr<Engine> engine;
};

void BM_FrameWithCaches(benchmark::State& state) {
    Screen screen;
    screen.sdl->Render(*screen.engine);  // first sight of every sprite and text
    for (auto _ : state) screen.sdl->Render(*screen.engine);
}
BENCHMARK(BM_FrameWithCaches)->Unit(benchmark::kMillisecond);

// The alternative: no caches kept between frames, so each frame reads, rasterises and renders
// everything it draws.
void BM_FrameLoadingEachTime(benchmark::State& state) {
    Screen screen;
    SDL_Renderer& renderer = screen.sdl->painter().renderer();
    // Built outside the loop, so opening the camera feed is not part of the frame time.
    CameraFeed camera(screen.root / "no-devices");
    for (auto _ : state) {
        SpriteCache sprites(renderer, screen.root / "sprites");
        TextCache texts(renderer, "/usr/share/fonts/truetype/dejavu");
        CanvasPainter painter(renderer, sprites, texts);
        SceneRenderer scene(painter, camera);
        SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
        SDL_RenderClear(&renderer);
        scene.Draw(*screen.engine, false);
        // SDL may queue draw calls; flushing submits them within this iteration, while the
        // textures in the local caches still exist.
        SDL_RenderFlush(&renderer);
    }
}
BENCHMARK(BM_FrameLoadingEachTime)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace purrlens

BENCHMARK_MAIN();
