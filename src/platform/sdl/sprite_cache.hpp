#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/components.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace purrlens {

// Sprite textures by resource path ("cats/5" is sprites/cats/5.png when that exists, else
// sprites/cats/5.svg). The files are read once at start, so drawing never touches the disk; an SVG
// is rasterised once per size step and kept while it is drawn; a PNG is one texture.
class SpriteCache final {
public:
    static constexpr std::uint64_t kEvictAfterFrames = 600;
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    SpriteCache(SDL_Renderer& renderer, const std::filesystem::path& spritesDir);

    // A texture good for drawing the sprite at width x height canvas pixels; null when the sprite
    // is missing or cannot be decoded (logged once per path).
    SDL_Texture* Get(const std::string& sprite, float width, float height);
    // The sprite's own size (an SVG's view size, a PNG's pixels).
    std::optional<Vec2> NaturalSize(const std::string& sprite);
    bool Has(const std::string& sprite) const { return _files.contains(sprite); }
    // Called once a frame: drops rasters not drawn for a while.
    void EndFrame();

    std::size_t TextureCount() const { return _rasters.size() + _pngCount; }
    int Rasterisations() const { return _rasterisations; }
    // Whole files decoded to learn their size: PNGs, and SVGs whose size needs the decoder.
    int Decodes() const { return _decodes; }
    // The raster width chosen for a wanted width: rounded up to a step of at most 1/8.
    static int QuantiseUp(float pixels);

private:
    struct File {
        std::vector<std::uint8_t> bytes;
        bool svg = false;
        bool decoded = false;
        bool failed = false;
        int width = 0, height = 0;
        TexturePtr png;
    };
    struct Raster {
        TexturePtr texture;
        std::uint64_t lastUsed = 0;
    };

    File* Load(const std::string& sprite);
    void Report(const std::string& sprite, const std::string& why);

    SDL_Renderer& _renderer;
    std::map<std::string, File> _files;
    std::map<std::pair<std::string, int>, Raster> _rasters;
    std::set<std::string> _reported;
    std::uint64_t _frame = 0;
    std::size_t _pngCount = 0;
    int _rasterisations = 0;
    int _decodes = 0;
};

}  // namespace purrlens
