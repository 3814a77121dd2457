#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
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

    // How a picture's raster is sized. Steps: the next size step up, shared by nearby sizes, for
    // pictures whose size changes (animations). Exact: exactly the pixels asked for, so the picture
    // is copied without scaling, which the software renderer does several times faster; after
    // kMaxExactSizes sizes of one picture it falls back to steps.
    enum class Fit { Steps, Exact };
    static constexpr int kMaxExactSizes = 6;

    // A texture good for drawing the sprite at width x height canvas pixels; null when the sprite
    // is missing or cannot be decoded (logged once per path).
    SDL_Texture* Get(const std::string& sprite, float width, float height, Fit fit = Fit::Steps);
    // Every pixel of the texture (one this cache made) is fully opaque: it can be copied without
    // blending.
    bool IsOpaque(const SDL_Texture* texture) const { return _opaque.contains(texture); }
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
    // Sprite, width, and the height for an exact raster (0 for a size step).
    using RasterKey = std::tuple<std::string, int, int>;

    File* Load(const std::string& sprite);
    SDL_Texture* Keep(const RasterKey& key, SurfacePtr surface);
    void Report(const std::string& sprite, const std::string& why);

    SDL_Renderer& _renderer;
    std::map<std::string, File> _files;
    std::map<RasterKey, Raster> _rasters;
    std::map<std::string, int> _exactSizes;  // exact rasters kept, per sprite
    std::unordered_set<const SDL_Texture*> _opaque;
    std::set<std::string> _reported;
    std::uint64_t _frame = 0;
    std::size_t _pngCount = 0;
    int _rasterisations = 0;
    int _decodes = 0;
};

}  // namespace purrlens
