#include "platform/sdl/sprite_cache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "engine/log.hpp"

namespace purrlens {
namespace {

std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // Read at its own size: grown a character at a time, the buffer would end up to twice as big.
    const auto size = static_cast<std::streamoff>(in.tellg());
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

// The typed SDL_image loaders leave their reader open; this closes it.
template <typename Load>
SDL_Surface* FromMemory(const std::vector<std::uint8_t>& bytes, Load load) {
    SDL_RWops* reader = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!reader) return nullptr;
    SDL_Surface* surface = load(reader);
    SDL_RWclose(reader);
    return surface;
}

// The index-th number in attr="..." (or '...') of a tag, or 0.
float Attribute(const std::string& tag, const std::string& name, int index = 0) {
    const auto at = tag.find(" " + name + "=");
    if (at == std::string::npos) return 0;
    const std::size_t quote = at + name.size() + 2;
    if (quote >= tag.size() || (tag[quote] != '"' && tag[quote] != '\'')) return 0;
    const char* p = tag.c_str() + quote + 1;
    float value = 0;
    for (int i = 0; i <= index; ++i) {
        char* end = nullptr;
        value = std::strtof(p, &end);
        if (end == p) return 0;
        p = end;
        while (*p == ' ' || *p == ',') ++p;
    }
    return std::isfinite(value) ? value : 0;
}

// The opening <svg ...> tag with its white space made plain, or nothing.
std::string SvgTag(const std::vector<std::uint8_t>& bytes) {
    const std::string text(bytes.begin(),
                           bytes.begin() + static_cast<long>(std::min<std::size_t>(bytes.size(), 4096)));
    const auto start = text.find("<svg");
    const auto end = text.find('>', start);
    if (start == std::string::npos || end == std::string::npos) return {};
    std::string tag = text.substr(start, end - start);
    std::replace_if(
        tag.begin(), tag.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return tag;
}

// SDL_image leaks on an SVG that comes out with no size, so such a file never reaches it.
bool DeclaresSize(const std::string& tag) {
    if (Attribute(tag, "width") > 0 && Attribute(tag, "height") > 0) return true;
    return Attribute(tag, "viewBox", 2) > 0 && Attribute(tag, "viewBox", 3) > 0;
}

// A length given in pixels: a plain number, or one with "px".
bool InPixels(const std::string& tag, const std::string& name) {
    const auto at = tag.find(" " + name + "=");
    if (at == std::string::npos) return false;
    const std::size_t quote = at + name.size() + 2;
    if (quote >= tag.size()) return false;
    const char* p = tag.c_str() + quote + 1;
    char* end = nullptr;
    std::strtof(p, &end);
    if (end == p) return false;
    std::string_view rest(end);
    if (rest.starts_with("px")) rest.remove_prefix(2);
    return !rest.empty() && rest.front() == tag[quote];
}

// The size SDL_image draws an SVG at when asked for none, read from its tag instead of rasterising
// the whole picture to learn it: its width and height in pixels, or without them its view box.
std::optional<std::pair<int, int>> DeclaredPixelSize(const std::string& tag) {
    const float width = Attribute(tag, "width"), height = Attribute(tag, "height");
    if (width > 0 && height > 0) {
        if (!InPixels(tag, "width") || !InPixels(tag, "height"))
            return std::nullopt;  // units: ask the decoder
        return std::make_pair(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
    }
    if (tag.find(" width=") != std::string::npos || tag.find(" height=") != std::string::npos)
        return std::nullopt;
    const float viewWidth = Attribute(tag, "viewBox", 2), viewHeight = Attribute(tag, "viewBox", 3);
    if (viewWidth <= 0 || viewHeight <= 0) return std::nullopt;
    return std::make_pair(static_cast<int>(std::ceil(viewWidth)), static_cast<int>(std::ceil(viewHeight)));
}

// Every pixel fully opaque, so copies need no blending.
bool EveryPixelOpaque(SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    if (format.Amask == 0) return true;
    if (format.BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface.h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] & format.Amask) != format.Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return opaque;
}

// The canvas's own pixel format (SDL_image gives RGBA): the software renderer copies a texture of
// the same format without converting each pixel, three times as fast for an opaque one.
void ToCanvasFormat(SurfacePtr& surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return;
    if (SurfacePtr converted{SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0)})
        surface = std::move(converted);
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer& renderer, const std::filesystem::path& spritesDir)
    : _renderer(renderer) {
    std::error_code ec;
    if (!std::filesystem::is_directory(spritesDir, ec)) {
        Log::Warning("no sprite folder at " + spritesDir.string() + ": images are drawn without pictures");
        return;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(spritesDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto& path = it->path();
        const std::string extension = path.extension().string();
        if (extension != ".svg" && extension != ".png") continue;
        std::string key =
            std::filesystem::relative(path, spritesDir, ec).replace_extension().generic_string();
        if (ec || key.empty()) continue;
        // A PNG stands in for the SVG of the same name.
        if (extension == ".svg" && _files.contains(key) && !_files[key].svg) continue;
        const auto size = it->file_size(ec);
        if (ec || size > kMaxFileBytes) {
            Log::Warning("sprite " + path.string() + " is too large or unreadable; skipped");
            continue;
        }
        auto bytes = ReadAll(path);
        if (!bytes) continue;
        File& file = _files[key];
        file = File{};
        file.bytes = std::move(*bytes);
        file.svg = extension == ".svg";
    }
}

void SpriteCache::Report(const std::string& sprite, const std::string& why) {
    if (_reported.insert(sprite).second)
        Log::Warning("sprite \"" + sprite + "\" " + why + "; drawn as nothing");
}

SpriteCache::File* SpriteCache::Load(const std::string& sprite) {
    const auto it = _files.find(sprite);
    if (it == _files.end()) {
        Report(sprite, "has no file under sprites/");
        return nullptr;
    }
    File& file = it->second;
    if (file.failed) return nullptr;
    if (file.decoded) return &file;
    if (file.svg) {
        const std::string tag = SvgTag(file.bytes);
        if (!DeclaresSize(tag)) {
            file.decoded = file.failed = true;
            Report(sprite, "is not an SVG with a width and height or a view box");
            return nullptr;
        }
        if (const auto size = DeclaredPixelSize(tag)) {
            file.width = size->first;
            file.height = size->second;
            file.decoded = true;
            return &file;
        }
    }
    ++_decodes;
    // Unscaled, an SVG comes out at its own size; a PNG becomes its texture now.
    SurfacePtr surface(FromMemory(file.bytes, file.svg ? IMG_LoadSVG_RW : IMG_LoadPNG_RW));
    if (surface && surface->w > 0 && surface->h > 0) {
        file.width = surface->w;
        file.height = surface->h;
        if (!file.svg) {
            ToCanvasFormat(surface);
            file.png.reset(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
            if (file.png) {
                SDL_SetTextureBlendMode(file.png.get(), SDL_BLENDMODE_BLEND);
                if (EveryPixelOpaque(*surface)) _opaque.insert(file.png.get());
                ++_pngCount;
                file.bytes = {};  // the texture is all a PNG needs from now on
            }
        }
    }
    file.decoded = true;
    if (!surface || file.width <= 0 || (!file.svg && !file.png)) {
        file.failed = true;
        Report(sprite, std::string("cannot be decoded (") + SDL_GetError() + ")");
        return nullptr;
    }
    return &file;
}

int SpriteCache::QuantiseUp(float pixels) {
    const int wanted = std::clamp(static_cast<int>(std::ceil(pixels)), 1, 4096);
    int top = 1;
    while (top * 2 <= wanted) top *= 2;
    const int step = std::max(1, top / 8);
    return (wanted + step - 1) / step * step;
}

std::optional<Vec2> SpriteCache::NaturalSize(const std::string& sprite) {
    const File* file = Load(sprite);
    if (!file) return std::nullopt;
    return Vec2{static_cast<float>(file->width), static_cast<float>(file->height)};
}

SDL_Texture* SpriteCache::Get(const std::string& sprite, float width, float height, Fit fit) {
    File* file = Load(sprite);
    if (!file) return nullptr;
    if (!file->svg) return file->png.get();

    // The renderer copies to whole pixels, dropping the fraction.
    const int exactWidth = std::clamp(static_cast<int>(std::abs(width)), 1, 4096);
    const int exactHeight = std::clamp(static_cast<int>(std::abs(height)), 1, 4096);
    const bool exact = fit == Fit::Exact && _exactSizes[sprite] < kMaxExactSizes;
    // Rasterise at the scale that covers both sides, keeping the picture's own aspect.
    const float scale = std::max(std::abs(width) / file->width, std::abs(height) / file->height);
    const int rasterWidth = exact ? std::max(exactWidth, static_cast<int>(std::ceil(scale * file->width)))
                                  : QuantiseUp(std::max(1.0f, scale * file->width));
    const RasterKey key{sprite, exact ? exactWidth : rasterWidth, exact ? exactHeight : 0};
    if (auto it = _rasters.find(key); it != _rasters.end()) {
        it->second.lastUsed = _frame;
        return it->second.texture.get();
    }
    SurfacePtr surface(FromMemory(
        file->bytes, [rasterWidth](SDL_RWops* r) { return IMG_LoadSizedSVG_RW(r, rasterWidth, 0); }));
    if (surface && exact && (surface->w != exactWidth || surface->h != exactHeight)) {
        // Stretched to the rectangle once here, not at every copy.
        SurfacePtr fitted(
            SDL_CreateRGBSurfaceWithFormat(0, exactWidth, exactHeight, 32, surface->format->format));
        if (!fitted || SDL_SoftStretchLinear(surface.get(), nullptr, fitted.get(), nullptr) != 0)
            fitted.reset();
        surface = std::move(fitted);
    }
    SDL_Texture* texture = surface ? Keep(key, std::move(surface)) : nullptr;
    if (!texture) {
        Report(sprite, std::string("cannot be rasterised (") + SDL_GetError() + ")");
        return nullptr;
    }
    if (exact) ++_exactSizes[sprite];
    ++_rasterisations;
    return texture;
}

SDL_Texture* SpriteCache::Keep(const RasterKey& key, SurfacePtr surface) {
    ToCanvasFormat(surface);
    TexturePtr texture(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_Texture* raw = texture.get();
    if (EveryPixelOpaque(*surface)) _opaque.insert(raw);
    _rasters[key] = Raster{std::move(texture), _frame};
    return raw;
}

void SpriteCache::EndFrame() {
    ++_frame;
    if (_frame % 60 != 0) return;
    std::erase_if(_rasters, [this](const auto& entry) {
        if (_frame - entry.second.lastUsed <= kEvictAfterFrames) return false;
        _opaque.erase(entry.second.texture.get());
        if (std::get<2>(entry.first) != 0) --_exactSizes[std::get<0>(entry.first)];
        return true;
    });
}

}  // namespace purrlens
