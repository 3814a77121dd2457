#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/settings_store.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace purrlens::test {

// No display and no sound card are assumed: every SDL test draws offscreen into silence.
inline const bool kOffscreenEnvironment = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

// A software renderer drawing into a 720 x 1280 surface, with pixels readable back.
class SoftwareCanvas final {
public:
    SoftwareCanvas(int width = 720, int height = 1280)
        : started(SDL_Init(0) == 0),  // SDL_Quit then frees SDL's per-thread error text
          surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())) {
        TTF_Init();
        Clear();
    }
    ~SoftwareCanvas() {
        renderer.reset();
        surface.reset();
        TTF_Quit();
        if (started) SDL_Quit();
    }
    void Clear(SDL_Color c = {0, 0, 0, 255}) {
        SDL_SetRenderDrawColor(renderer.get(), c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer.get());
    }
    SDL_Color Pixel(int x, int y) {
        SDL_RenderFlush(renderer.get());
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels in the area that differ from `background`.
    int CountNot(SDL_Color background, int x, int y, int w, int h) {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                const SDL_Color c = Pixel(i, j);
                if (c.r != background.r || c.g != background.g || c.b != background.b) ++n;
            }
        return n;
    }

    bool started;
    SurfacePtr surface;
    RendererPtr renderer;
};

// Close enough to a colour, allowing for rounding and edge blending.
inline bool Near(SDL_Color c, int r, int g, int b, int tolerance = 8) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// A mono 16-bit WAV of `seconds` of a quiet square wave.
inline void WriteWav(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds),
                        bytes = samples * 2;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16((i / 50) % 2 ? 2000 : static_cast<std::uint16_t>(-2000));
}

inline std::string SquareSvg(const std::string& fill, int size = 10) {
    const std::string s = std::to_string(size);
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + s + R"(" height=")" + s +
           R"("><rect width=")" + s + R"(" height=")" + s + R"(" fill=")" + fill + R"("/></svg>)";
}

// The engine needs a store; nothing here reads one back.
class NullStore final : public SettingsStore {
public:
    int GetInt(std::string_view, int d) const override { return d; }
    float GetFloat(std::string_view, float d) const override { return d; }
    std::string GetString(std::string_view, std::string_view d) const override { return std::string(d); }
    void SetInt(std::string_view, int) override {}
    void SetFloat(std::string_view, float) override {}
    void SetString(std::string_view, std::string_view) override {}
    bool HasKey(std::string_view) const override { return false; }
    void DeleteKey(std::string_view) override {}
    void Commit() override {}
};

}  // namespace purrlens::test
