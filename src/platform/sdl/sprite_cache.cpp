/*
 * Turns sprite names into SDL textures: a PNG becomes one texture, an SVG one raster per key. Get
 * runs Load, which finds the bytes and settles the picture's size, then PlanRaster, which chooses
 * the key, and then returns a kept raster or makes one. Reading and rasterising may happen on
 * other threads, but textures are created on the caller's thread, since that needs the renderer.
 * Finished work waits in _done and _folderRead until EndFrame takes it in, so EndFrame has to run
 * once a frame. Queued jobs point into _files, so an SVG's entry and bytes must stay as they are.
 */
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
    // Opened at its end, so that tellg gives the file's size straight away.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // Read at its own size: grown a character at a time, the buffer would end up to twice as big.
    const auto size = static_cast<std::streamoff>(in.tellg());
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    // A file that shrank after its size was taken fails here instead of giving a half-filled
    // buffer. An empty file succeeds with no bytes.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

// The typed SDL_image loaders leave their reader open; this closes it.
template <typename Load>
SDL_Surface* FromMemory(const std::vector<std::uint8_t>& bytes, Load load) {
    // The reader points into the bytes without copying them, so they must outlive the load. The
    // cast to int cannot overflow, because callers skip files above kMaxFileBytes.
    SDL_RWops* reader = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!reader) return nullptr;
    SDL_Surface* surface = load(reader);
    SDL_RWclose(reader);
    return surface;
}

// The index-th number in attr="..." (or '...') of a tag, or 0.
float Attribute(const std::string& tag, const std::string& name, int index = 0) {
    // The leading space keeps "width" from matching inside "stroke-width". It works for attributes
    // on their own lines because SvgTag has turned line breaks and tabs into spaces.
    const auto at = tag.find(" " + name + "=");
    if (at == std::string::npos) return 0;
    // Skips the space, the name and the equals sign. In <svg width="24" the match is at 4, so the
    // quote is at 4 + 5 + 2 = 11.
    const std::size_t quote = at + name.size() + 2;
    if (quote >= tag.size() || (tag[quote] != '"' && tag[quote] != '\'')) return 0;
    const char* p = tag.c_str() + quote + 1;
    float value = 0;
    // Parses and discards the numbers before the wanted one: with viewBox="0 0 24 48", index 2
    // gives 24 and index 3 gives 48. A list that ends too soon gives 0.
    for (int i = 0; i <= index; ++i) {
        char* end = nullptr;
        value = std::strtof(p, &end);
        if (end == p) return 0;
        p = end;
        while (*p == ' ' || *p == ',') ++p;
    }
    // strtof also accepts "inf" and "nan", which would pass or upset the size checks, so they
    // count as 0.
    return std::isfinite(value) ? value : 0;
}

// The opening <svg ...> tag with its white space made plain, or nothing.
std::string SvgTag(const std::vector<std::uint8_t>& bytes) {
    // Only the first 4096 bytes are searched. A tag that does not close within them gives an empty
    // string, which Load then treats as an SVG without a size.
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
    // Units are not looked at here: "50%" counts as 50. Whether the number can be taken as pixels
    // is decided later by InPixels.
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
    // After the number and an optional "px" the closing quote must follow at once, and be the same
    // kind as the opening one. So "24" and "24px" pass, while "24%", "2em" and "24 px" do not.
    return !rest.empty() && rest.front() == tag[quote];
}

// The size SDL_image draws an SVG at when asked for none, read from its tag instead of rasterising
// the whole picture to learn it: its width and height in pixels, or without them its view box.
std::optional<std::pair<int, int>> DeclaredPixelSize(const std::string& tag) {
    const float width = Attribute(tag, "width"), height = Attribute(tag, "height");
    if (width > 0 && height > 0) {
        if (!InPixels(tag, "width") || !InPixels(tag, "height"))
            return std::nullopt;  // units: ask the decoder
        // Part pixels round up, so a declared 23.5 by 40 becomes 24 by 40.
        return std::make_pair(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
    }
    // Reached when at least one side is missing or not above zero. If the other is there, or
    // either is written in a form that gives 0, the view box alone does not settle the size and
    // the decoder is asked.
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
    // The loop below reads four bytes per pixel. Answering false for other layouts costs a blend
    // at most, whereas a wrong true would draw transparent pixels as solid.
    if (format.BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface.h && opaque; ++y) {
        // Rows are found by pitch, not by width times four, as SDL may pad them.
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
    // If the conversion fails the surface stays in its old format, which still draws, just more
    // slowly.
    if (SurfacePtr converted{SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0)})
        surface = std::move(converted);
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer& renderer, const std::filesystem::path& spritesDir, Reading reading)
    : _renderer(renderer), _folder(spritesDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(spritesDir, ec)) {
        Log::Warning("no sprite folder at " + spritesDir.string() + ": images are drawn without pictures");
        // _readingFolder stays false here, so without a folder StartReadingFolder does nothing and
        // Find does not try single files.
        return;
    }
    if (reading == Reading::Behind)
        _readingFolder = true;
    else
        AddArrivedFiles();
}

// Works on its arguments alone and returns the warnings instead of logging them, so it can run on
// the reader thread while the cache is in use. The caller decides which warnings to log.
SpriteCache::Listing SpriteCache::ReadFolder(const std::filesystem::path& folder,
                                             const std::set<std::string>& skip) {
    Listing listing;
    auto& files = listing.files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto& path = it->path();
        const std::string extension = path.extension().string();
        if (extension != ".svg" && extension != ".png") continue;
        // The walk's paths start with the folder's: taken off as text, not resolved on disk
        // (relative() would look up every folder on the way, for each of some 200 files).
        std::string key = path.lexically_relative(folder).replace_extension().generic_string();
        // The key is the path inside the folder without its extension: sprites/cats/5.svg read
        // from sprites becomes "cats/5".
        if (key.empty() || key.starts_with("..") || skip.contains(key)) continue;
        // A PNG stands in for the SVG of the same name.
        if (extension == ".svg" && files.contains(key) && !files[key].svg) continue;
        const auto size = it->file_size(ec);
        if (ec || size > kMaxFileBytes) {
            listing.warnings.emplace_back(key,
                                          "sprite " + path.string() + " is too large or unreadable; skipped");
            continue;
        }
        auto bytes = ReadAll(path);
        // The entry is replaced only once the bytes are in hand, so a PNG that cannot be read
        // leaves an SVG already listed under the same key.
        if (!bytes) continue;
        File& file = files[key];
        // Directory order is not fixed. When the SVG came first, this clears its entry for the
        // PNG; when the PNG came first, the check above has already passed over the SVG.
        file = File{};
        file.bytes = std::move(*bytes);
        file.svg = extension == ".svg";
    }
    return listing;
}

void SpriteCache::AddArrivedFiles() {
    // Files read before stay: the cache's threads may be rasterising from their bytes.
    std::set<std::string> before;
    for (const auto& [key, file] : _files) before.insert(key);
    Listing listing = ReadFolder(_folder, before);
    for (const auto& [key, warning] : listing.warnings) Log::Warning(warning);
    // merge moves map nodes and leaves keys that exist alone, so File pointers held by queued
    // plans stay valid.
    _files.merge(listing.files);
}

void SpriteCache::StartReadingFolder() {
    // The first test covers a cache that read at start or has taken its folder in, the second a
    // reader that is already running.
    if (!_readingFolder || _reader.joinable()) return;
    _reader = std::thread([this] {
        _folderRead = ReadFolder(_folder, {});
        // Set last, with release order, so that when TakeFolder sees the flag it also sees the
        // whole of _folderRead. Until then no other thread may touch _folderRead.
        _folderDone.store(true, std::memory_order_release);
    });
}

void SpriteCache::TakeFolder() {
    if (!_readingFolder || !_folderDone.load(std::memory_order_acquire)) return;
    // The flag is the last thing the thread sets, so this join hardly waits.
    _reader.join();
    _readingFolder = false;
    for (const auto& [key, warning] : _folderRead.warnings)
        if (!_readAlone.contains(key)) Log::Warning(warning);
    // A file read alone stays: its bytes may be in use.
    _files.merge(_folderRead.files);
    // merge leaves behind the files whose keys were already kept; this frees them.
    _folderRead = {};
    _readAlone.clear();
}

SpriteCache::File* SpriteCache::Find(const std::string& sprite) {
    if (const auto it = _files.find(sprite); it != _files.end()) return &it->second;
    // Each name is tried on disk once while the folder is being read. Later calls return null
    // without touching the disk, until TakeFolder brings in the rest.
    if (!_readingFolder || !_readAlone.insert(sprite).second) return nullptr;
    // Only a plain path under the folder: names come from scene files.
    const std::filesystem::path name(sprite);
    if (sprite.empty() || name.has_root_path() ||
        std::any_of(name.begin(), name.end(), [](const auto& part) { return part == ".." || part == "."; }))
        return nullptr;
    // PNG first, the same preference as in ReadFolder, so a sprite looks the same whichever way
    // its file arrived.
    for (const char* extension : {".png", ".svg"}) {
        const auto path = _folder / (sprite + extension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        const auto size = std::filesystem::file_size(path, ec);
        if (ec || size > kMaxFileBytes) {
            Log::Warning("sprite " + path.string() + " is too large or unreadable; skipped");
            // The SVG of the same name is not tried after a PNG that is too large. It can still
            // come in with the folder, as no entry was made here.
            return nullptr;
        }
        auto bytes = ReadAll(path);
        if (!bytes) return nullptr;
        File& file = _files[sprite];
        file.bytes = std::move(*bytes);
        file.svg = std::string_view(extension) == ".svg";
        return &file;
    }
    return nullptr;
}

void SpriteCache::Report(const std::string& sprite, const std::string& why) {
    // Keyed by sprite and not by reason, so a sprite drawn in each frame logs one line, whatever
    // else fails for it later.
    if (_reported.insert(sprite).second)
        Log::Warning("sprite \"" + sprite + "\" " + why + "; drawn as nothing");
}

// Does its work once per file and remembers the outcome in decoded and failed, so a broken picture
// is not decoded again at every draw. For a PNG this creates the texture, so it has to run on the
// renderer's thread.
SpriteCache::File* SpriteCache::Load(const std::string& sprite) {
    File* found = Find(sprite);
    if (!found) {
        if (!_filesToCome && !_readingFolder) Report(sprite, "has no file under sprites/");
        return nullptr;
    }
    File& file = *found;
    if (file.failed) return nullptr;
    if (file.decoded) return &file;
    if (file.svg) {
        const std::string tag = SvgTag(file.bytes);
        if (!DeclaresSize(tag)) {
            file.decoded = file.failed = true;
            Report(sprite, "is not an SVG with a width and height or a view box");
            return nullptr;
        }
        // The usual path for an SVG: its size is known from the tag and nothing is rasterised
        // until a drawing size is asked for.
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
                // Plans are made for SVGs alone, so no worker can be reading these bytes.
                file.bytes = {};  // the texture is all a PNG needs from now on
            }
        }
    }
    file.decoded = true;
    // An SVG needs just a size at this point, while a PNG has also failed if its texture could not
    // be created.
    if (!surface || file.width <= 0 || (!file.svg && !file.png)) {
        file.failed = true;
        Report(sprite, std::string("cannot be decoded (") + SDL_GetError() + ")");
        return nullptr;
    }
    return &file;
}

// The step is an eighth of the largest power of two that fits. For 100 that power is 64 and the
// step 8, giving 104; for 700 they are 512 and 64, giving 704. Below 16 the step is 1. Results
// stay between 1 and 4096.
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

// Take a 32 by 64 picture wanted at 100 by 100. The scale is the larger of 3.125 and 1.5625, so it
// is rasterised 100 wide and 200 high. An exact plan has the key 100, 100 and is then stretched to
// that; a step plan rounds the width up and has the key 104, 0. Negative sizes count by their
// magnitude.
SpriteCache::Plan SpriteCache::PlanRaster(const std::string& sprite, const File& file, float width,
                                          float height, Fit fit) {
    Plan plan;
    plan.file = &file;
    // The renderer copies to whole pixels, dropping the fraction.
    const int exactWidth = std::clamp(static_cast<int>(std::abs(width)), 1, 4096);
    const int exactHeight = std::clamp(static_cast<int>(std::abs(height)), 1, 4096);
    // The count falls again when Drop removes an exact raster, so a picture can return to exact
    // sizes later.
    plan.exact = fit == Fit::Exact && _exactSizes[sprite] < kMaxExactSizes;
    // Rasterise at the scale that covers both sides, keeping the picture's own aspect.
    const float scale = std::max(std::abs(width) / file.width, std::abs(height) / file.height);
    plan.rasterWidth = plan.exact ? std::max(exactWidth, static_cast<int>(std::ceil(scale * file.width)))
                                  : QuantiseUp(std::max(1.0f, scale * file.width));
    // Exact heights are clamped to at least 1, so a height of 0 in a key marks a size step without
    // doubt.
    plan.key = RasterKey{sprite, plan.exact ? exactWidth : plan.rasterWidth, plan.exact ? exactHeight : 0};
    return plan;
}

std::string SpriteCache::SizeName(const RasterKey& key) {
    return std::to_string(std::get<1>(key)) + "x" + std::to_string(std::get<2>(key));
}

// The height of 0 passed to the loader lets it follow from the width and the picture's aspect.
SurfacePtr SpriteCache::RasteriseSvg(const Plan& plan) {
    const int rasterWidth = plan.rasterWidth;
    SurfacePtr surface(FromMemory(
        plan.file->bytes, [rasterWidth](SDL_RWops* r) { return IMG_LoadSizedSVG_RW(r, rasterWidth, 0); }));
    const int exactWidth = std::get<1>(plan.key), exactHeight = std::get<2>(plan.key);
    if (surface && plan.exact && (surface->w != exactWidth || surface->h != exactHeight)) {
        // Stretched to the rectangle once here, not at every copy.
        SurfacePtr fitted(
            SDL_CreateRGBSurfaceWithFormat(0, exactWidth, exactHeight, 32, surface->format->format));
        // A failed stretch gives no surface at all, so a raster of the wrong size is not kept
        // under an exact key.
        if (!fitted || SDL_SoftStretchLinear(surface.get(), nullptr, fitted.get(), nullptr) != 0)
            fitted.reset();
        surface = std::move(fitted);
    }
    ToCanvasFormat(surface);
    return surface;
}

// Touches no member of the cache, so workers call it without the lock. Warm alone sets plan.disk,
// so a raster made directly by Get skips the disk.
SpriteCache::Made SpriteCache::Rasterise(const Plan& plan) {
    Made made;
    made.key = plan.key;
    const std::string& sprite = std::get<0>(plan.key);
    const std::string size = SizeName(plan.key);
    if (plan.disk) made.surface = plan.disk->Read(sprite, size, plan.file->bytes);
    made.fromDisk = made.surface != nullptr;
    if (!made.surface) {
        made.surface = RasteriseSvg(plan);
        if (plan.disk && made.surface) plan.disk->Write(sprite, size, plan.file->bytes, *made.surface);
    }
    // Scanned here because on a worker this pass over the pixels costs the frame nothing.
    if (made.surface) made.opaque = EveryPixelOpaque(*made.surface);
    return made;
}

SDL_Texture* SpriteCache::Get(const std::string& sprite, float width, float height, Fit fit) {
    File* file = Load(sprite);
    if (!file) return nullptr;
    if (!file->svg) return file->png.get();

    const Plan plan = PlanRaster(sprite, *file, width, height, fit);
    // If no step of this picture is kept there is nothing to stand in, and the raster is made
    // below like any other.
    if (fit == Fit::Animated && !_rasters.contains(plan.key))
        if (SDL_Texture* standIn = NearestStep(plan.key)) {
            Enqueue({plan});
            return standIn;
        }
    // The first pass looks among the kept rasters. If it misses, AwaitWarm may take in finished
    // ones, and the second pass looks again. When that misses too, because the worker failed or
    // had made other pictures, the raster is made here.
    for (int pass = 0; pass < 2; ++pass) {
        if (auto it = _rasters.find(plan.key); it != _rasters.end()) {
            it->second.lastUsed = _frame;
            it->second.awaited = false;
            return it->second.texture.get();
        }
        if (pass == 0 && !AwaitWarm(plan.key)) break;
    }
    Made made = Rasterise(plan);
    SDL_Texture* texture = made.surface ? Keep(std::move(made), false) : nullptr;
    if (!texture) {
        Report(sprite, std::string("cannot be rasterised (") + SDL_GetError() + ")");
        return nullptr;
    }
    ++_rasterisations;
    return texture;
}

// Needs a surface and a key not kept yet, which both callers check: replacing a kept raster would
// count its bytes and its exact size twice. Must run on the renderer's thread.
SDL_Texture* SpriteCache::Keep(Made made, bool ahead) {
    TexturePtr texture(SDL_CreateTextureFromSurface(&_renderer, made.surface.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_Texture* raw = texture.get();
    if (made.opaque) _opaque.insert(raw);
    if (std::get<2>(made.key) != 0) ++_exactSizes[std::get<0>(made.key)];
    // Four bytes per pixel: a 684 by 1216 raster counts as 3,326,976 bytes.
    const std::size_t bytes = static_cast<std::size_t>(made.surface->w) * made.surface->h * 4;
    _rasterBytes += bytes;
    _grown = true;
    _rasters[made.key] = Raster{std::move(texture), _frame, bytes, ahead};
    return raw;
}

SDL_Texture* SpriteCache::NearestStep(const RasterKey& key) {
    const std::string& sprite = std::get<0>(key);
    const auto isStep = [&](auto it) {
        return it != _rasters.end() && std::get<0>(it->first) == sprite && std::get<2>(it->first) == 0;
    };
    // Keys sort by sprite, then width, then height, so this starts at the wanted width and walks
    // up, passing over exact rasters. With steps 64 and 128 kept, a wish for 104 finds 128.
    auto nearest = _rasters.lower_bound(key);
    while (nearest != _rasters.end() && std::get<0>(nearest->first) == sprite && !isStep(nearest)) ++nearest;
    if (!isStep(nearest)) {
        // Nothing larger is kept, so walk down from the same place to the largest smaller step,
        // stopping where another sprite's keys begin.
        nearest = _rasters.lower_bound(key);
        while (nearest != _rasters.begin()) {
            --nearest;
            if (std::get<0>(nearest->first) != sprite) return nullptr;
            if (isStep(nearest)) break;
        }
        if (!isStep(nearest)) return nullptr;
    }
    // Standing in counts as being drawn; otherwise the raster could be dropped while the animation
    // still relies on it.
    nearest->second.lastUsed = _frame;
    nearest->second.awaited = false;
    return nearest->second.texture.get();
}

void SpriteCache::Drop(std::map<RasterKey, Raster>::iterator raster) {
    // Taken out before the texture goes, since a later texture may get the same address and would
    // wrongly pass as opaque.
    _opaque.erase(raster->second.texture.get());
    _rasterBytes -= raster->second.bytes;
    if (std::get<2>(raster->first) != 0) --_exactSizes[std::get<0>(raster->first)];
    _rasters.erase(raster);
}

// EndFrame has already advanced _frame. At frame 10, rasters last used in frame 7 or before may
// go, while those of 8 and 9 stay even if the budget is still exceeded.
void SpriteCache::DropLeastRecentOverBudget() {
    std::vector<std::map<RasterKey, Raster>::iterator> idle;
    for (auto it = _rasters.begin(); it != _rasters.end(); ++it)
        if (it->second.lastUsed + 2 < _frame && !it->second.awaited) idle.push_back(it);
    std::sort(idle.begin(), idle.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    // Erasing from a map leaves its other iterators valid, so the sorted list can be used to the
    // end.
    for (auto it = idle.begin(); it != idle.end() && _rasterBytes > _rasterBudget; ++it) Drop(*it);
}

void SpriteCache::Warm(const std::vector<Want>& wants, Kept kept) {
    std::vector<Plan> plans;
    std::vector<std::filesystem::path> keptFiles;
    for (const Want& want : wants) {
        // Find comes first because Load would report a missing file, and a picture wanted ahead is
        // not worth a warning yet.
        File* file = Find(want.sprite) ? Load(want.sprite) : nullptr;
        if (!file || !file->svg || want.width <= 0 || want.height <= 0) continue;
        float width = want.width, height = want.height;
        if (want.preserveAspect) {
            // The smaller scale fits the picture inside: 32 by 64 in 100 by 100 becomes 50 by 100.
            const float scale = std::min(width / file->width, height / file->height);
            width = file->width * scale;
            height = file->height * scale;
        }
        Plan plan = PlanRaster(want.sprite, *file, width, height, want.fit);
        if (kept == Kept::OnDisk && _disk) {
            plan.disk = &*_disk;
            // Listed before the check for kept rasters, so a picture already in memory does not
            // lose its file in KeepOnly.
            keptFiles.push_back(_disk->FileFor(want.sprite, SizeName(plan.key)));
        }
        if (!_rasters.contains(plan.key)) plans.push_back(std::move(plan));
    }
    // What an earlier start kept for another window size or other pictures goes.
    if (kept == Kept::OnDisk && _disk) _disk->KeepOnly(keptFiles);
    Enqueue(std::move(plans));
}

bool SpriteCache::Prepare(const std::string& sprite, float width, float height, Fit fit) {
    File* file = Find(sprite) ? Load(sprite) : nullptr;
    if (!file || !file->svg || width == 0 || height == 0) return true;
    Plan plan = PlanRaster(sprite, *file, width, height, fit);
    if (auto it = _rasters.find(plan.key); it != _rasters.end()) {
        // Asking counts as use, so a raster that is polled for does not age out before it is
        // drawn.
        it->second.lastUsed = _frame;
        return true;
    }
    Enqueue({std::move(plan)});
    // A later call returns true once EndFrame, or a Get that waits, has taken the raster in.
    return false;
}

void SpriteCache::Enqueue(std::vector<Plan> plans) {
    if (plans.empty()) return;
    {
        // A key stays in _inFlight from here until its worker is done, so repeated requests add no
        // second job.
        std::lock_guard lock(_mutex);
        for (Plan& plan : plans)
            if (_inFlight.insert(plan.key).second) _queue.push_back(std::move(plan));
    }
    if (_workers.empty()) {
        // Two, so a screen's pictures are ready within the few frames its loading screen shows.
        for (int i = 0; i < 2; ++i) _workers.emplace_back([this] { WarmWorker(); });
    }
    _wake.notify_all();
}

void SpriteCache::WarmWorker() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
        // Jobs still in the queue are abandoned at shutdown.
        if (_stop) return;
        Plan plan = std::move(_queue.front());
        _queue.pop_front();
        // Rasterising without the lock lets the other worker and the frame thread go on meanwhile.
        lock.unlock();
        Made made = Rasterise(plan);
        lock.lock();
        // Both changes happen under one lock, so whoever sees the key gone from _inFlight finds
        // its result in _done.
        _inFlight.erase(made.key);
        _done.push_back(std::move(made));
        _finished.notify_all();
    }
}

bool SpriteCache::AwaitWarm(const RasterKey& key) {
    {
        std::unique_lock lock(_mutex);
        if (!_inFlight.contains(key)) {
            // The key may be among the finished rasters not taken in yet, so these are taken in
            // before the caller looks again.
            if (_done.empty()) return false;
        } else if (auto queued = std::find_if(_queue.begin(), _queue.end(),
                                              [&](const Plan& p) { return p.key == key; });
                   queued != _queue.end()) {
            // Not started: quicker made here than waited for behind the others.
            _queue.erase(queued);
            // Must go along with the queued job: a key left here would block later requests and
            // make a waiting Get wait for ever.
            _inFlight.erase(key);
            return false;
        } else {
            // A worker has the job in hand, so waiting costs less than starting over.
            _finished.wait(lock, [&] { return !_inFlight.contains(key); });
        }
    }
    // Called after the lock is released, because TakeWarmed locks the same mutex and would
    // deadlock.
    TakeWarmed();
    return true;
}

void SpriteCache::TakeWarmed() {
    std::vector<Made> done;
    {
        std::lock_guard lock(_mutex);
        if (_done.empty()) return;
        // Swapped out so that textures are made without holding up the workers.
        done.swap(_done);
    }
    for (Made& made : done) {
        // A key requested again before its result was taken in can be made twice, and the second
        // raster is discarded here. A failed one is passed over in silence; Get tries it again and
        // reports it.
        if (!made.surface || _rasters.contains(made.key)) continue;
        // Read before made is moved into Keep.
        const bool fromDisk = made.fromDisk;
        if (!Keep(std::move(made), true)) continue;
        ++_warmed;
        if (fromDisk) ++_warmedFromDisk;
    }
}

// The threads use members of the cache, so all are joined before any member goes. A raster or
// folder read in progress is finished first. The renderer must still exist, as the textures are
// destroyed afterwards.
SpriteCache::~SpriteCache() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock so that a worker between its check and its wait cannot miss the
        // wake-up.
        _stop = true;
    }
    _wake.notify_all();
    for (auto& worker : _workers) worker.join();
    if (_reader.joinable()) _reader.join();
}

void SpriteCache::EndFrame() {
    TakeFolder();
    TakeWarmed();
    ++_frame;
    // Checked after TakeWarmed, so rasters that have just arrived count. Without _grown, a budget
    // that recent rasters alone exceed would cause a full scan in each frame.
    if (_grown && _rasterBytes > _rasterBudget) DropLeastRecentOverBudget();
    _grown = false;
    // Ageing is checked every 60 frames. A raster last drawn in frame 30 is 570 frames old at 600
    // and stays, then 630 old at 660 and goes, even if it was made ahead and not drawn.
    if (_frame % 60 != 0) return;
    for (auto it = _rasters.begin(); it != _rasters.end();) {
        // Taken before Drop, which invalidates the current iterator.
        auto next = std::next(it);
        if (_frame - it->second.lastUsed > kEvictAfterFrames) Drop(it);
        it = next;
    }
}

}  // namespace purrlens
