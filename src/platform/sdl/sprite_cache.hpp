#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/components.hpp"
#include "platform/sdl/raster_file_cache.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace purrlens {

// Sprite textures by resource path ("cats/5" is sprites/cats/5.png when that exists, else
// sprites/cats/5.svg). The files are read at start, so drawing never touches the disk (a page reads
// the ones that arrive later once more, when they have: AddArrivedFiles), or in a window on a
// thread of their own after the first frame (Reading::Behind); an SVG
// is rasterised once per size step and kept while it is drawn; a PNG is one texture. Pictures a
// screen will draw can be rasterised ahead on the cache's own threads (Warm), so the screen's
// first frame finds them ready.
class SpriteCache final {
public:
    static constexpr std::uint64_t kEvictAfterFrames = 600;
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    // AtStart: the whole folder is read in the constructor. Behind: the folder is read by
    // StartReadingFolder's thread and taken in at the end of a frame; until then a sprite asked
    // for is read alone from its own file, so the first screen costs only its own files.
    enum class Reading { AtStart, Behind };
    SpriteCache(SDL_Renderer& renderer, const std::filesystem::path& spritesDir,
                Reading reading = Reading::AtStart);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // How a picture's raster is sized. Steps: the next size step up, shared by nearby sizes, for
    // pictures whose size changes. Animated: steps too, but a step not kept yet is made on the
    // cache's threads while a kept step of the same picture stands in (scaled), so an animation
    // never stops a frame to rasterise. Exact: exactly the pixels asked for, so the picture is
    // copied without scaling, which the software renderer does several times faster; after
    // kMaxExactSizes sizes of one picture it falls back to steps.
    enum class Fit { Steps, Animated, Exact };
    static constexpr int kMaxExactSizes = 6;

    // A texture good for drawing the sprite at width x height canvas pixels; null when the sprite
    // is missing or cannot be decoded (logged once per path).
    SDL_Texture* Get(const std::string& sprite, float width, float height, Fit fit = Fit::Steps);
    // Whether Get would find that raster kept; if not, it is asked for on the cache's threads, as
    // Warm does. A PNG, or a sprite that cannot be drawn, has nothing to make: true.
    bool Prepare(const std::string& sprite, float width, float height, Fit fit = Fit::Steps);
    // Every pixel of the texture (one this cache made) is fully opaque: it can be copied without
    // blending.
    bool IsOpaque(const SDL_Texture* texture) const { return _opaque.contains(texture); }
    // The sprite's own size (an SVG's view size, a PNG's pixels).
    std::optional<Vec2> NaturalSize(const std::string& sprite);
    bool Has(const std::string& sprite) { return Find(sprite) != nullptr; }
    // While files are still to come, a sprite without one is drawn as nothing and not reported:
    // it is asked for again once they have arrived.
    void SetFilesToCome(bool toCome) { _filesToCome = toCome; }
    // Reads the folder's files not read yet; a sprite already read keeps its file.
    void AddArrivedFiles();
    // Reading::Behind: starts reading the folder off this thread (once).
    void StartReadingFolder();
    // Reading::Behind and the folder's files not taken in yet.
    bool ReadingFolder() const { return _readingFolder; }
    // Called once a frame: takes in rasters made ahead, drops rasters not drawn for a while.
    void EndFrame();

    // A picture a coming screen draws, in target pixels, as Get would be asked for it.
    struct Want {
        std::string sprite;
        float width = 0, height = 0;
        Fit fit = Fit::Steps;
        bool preserveAspect = false;  // fitted inside the rectangle, keeping its own aspect
    };
    // Rasterises, off this thread, the wanted SVG sizes not kept yet. A Get of one still being made
    // waits for it rather than making it twice. OnDisk also keeps them in the folder given to
    // KeepOnDisk and takes them from there when they are kept already (the first screen's
    // pictures, which the player waits for at every start).
    enum class Kept { InMemory, OnDisk };
    void Warm(const std::vector<Want>& wants, Kept kept = Kept::InMemory);
    // The folder for the rasters warmed OnDisk; without one they are kept in memory only.
    void KeepOnDisk(const std::filesystem::path& folder) { _disk.emplace(folder); }
    // Rasters made ahead and taken in so far, and how many of them were read from the disk.
    int Warmed() const { return _warmed; }
    int WarmedFromDisk() const { return _warmedFromDisk; }

    std::size_t TextureCount() const { return _rasters.size() + _pngCount; }
    // Pixel memory of the SVG rasters kept.
    std::size_t RasterBytes() const { return _rasterBytes; }
    // Past this much raster memory, the rasters drawn least recently are dropped at the end of a
    // frame, never one drawn in the last two frames. No limit until set.
    void SetRasterBudget(std::size_t bytes) { _rasterBudget = bytes; }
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
        std::size_t bytes = 0;
        bool awaited = false;  // made ahead and not drawn yet: the budget leaves it for its screen
    };
    // Sprite, width, and the height for an exact raster (0 for a size step).
    using RasterKey = std::tuple<std::string, int, int>;
    // How one wanted size is rasterised.
    struct Plan {
        const File* file = nullptr;
        RasterKey key;
        int rasterWidth = 0;
        bool exact = false;
        const RasterFileCache* disk = nullptr;  // read from and kept there (off the frame thread only)
    };
    struct Made {
        RasterKey key;
        SurfacePtr surface;
        bool opaque = false;
        bool fromDisk = false;
    };

    // Files by sprite, and the warnings met on the way (one per path), by sprite.
    struct Listing {
        std::map<std::string, File> files;
        std::vector<std::pair<std::string, std::string>> warnings;
    };
    // The folder's files, but those of the sprites skipped. Runs on any thread.
    static Listing ReadFolder(const std::filesystem::path& folder, const std::set<std::string>& skip);
    // The sprite's file: kept, or while the folder is being read, read alone.
    File* Find(const std::string& sprite);
    void TakeFolder();
    File* Load(const std::string& sprite);
    Plan PlanRaster(const std::string& sprite, const File& file, float width, float height, Fit fit);
    // Runs on any thread: it reads only the file's bytes, which never change.
    static Made Rasterise(const Plan& plan);
    static SurfacePtr RasteriseSvg(const Plan& plan);
    // The raster's size as its file on disk is named: "684x1216", or "96x0" for a size step.
    static std::string SizeName(const RasterKey& key);
    SDL_Texture* Keep(Made made, bool ahead);
    // The kept size step of the sprite nearest to the key's (the next larger first), or null.
    SDL_Texture* NearestStep(const RasterKey& key);
    void Drop(std::map<RasterKey, Raster>::iterator raster);
    void DropLeastRecentOverBudget();
    // True when the key was being made ahead and is now kept; false when this thread must make it
    // (a queued job is taken back).
    bool AwaitWarm(const RasterKey& key);
    void TakeWarmed();
    void Enqueue(std::vector<Plan> plans);
    void WarmWorker();
    void Report(const std::string& sprite, const std::string& why);

    SDL_Renderer& _renderer;
    std::filesystem::path _folder;
    bool _filesToCome = false;
    std::map<std::string, File> _files;
    std::map<RasterKey, Raster> _rasters;
    std::map<std::string, int> _exactSizes;  // exact rasters kept, per sprite
    std::unordered_set<const SDL_Texture*> _opaque;
    std::set<std::string> _reported;
    std::uint64_t _frame = 0;
    std::size_t _pngCount = 0;
    std::size_t _rasterBudget = SIZE_MAX;
    std::size_t _rasterBytes = 0;
    bool _grown = false;  // a raster was kept since the budget was last checked
    int _rasterisations = 0;
    int _decodes = 0;
    int _warmed = 0;
    int _warmedFromDisk = 0;
    std::optional<RasterFileCache> _disk;

    // Reading::Behind: the folder's reader and what it read, handed over once _folderDone is set.
    bool _readingFolder = false;
    std::set<std::string> _readAlone;  // tried alone: the folder's warnings for them were said then
    std::thread _reader;
    std::atomic<bool> _folderDone = false;
    Listing _folderRead;

    // Rasters made ahead: jobs queued or running, and what is done, under _mutex.
    std::mutex _mutex;
    std::condition_variable _wake, _finished;
    std::deque<Plan> _queue;
    std::set<RasterKey> _inFlight;
    std::vector<Made> _done;
    bool _stop = false;
    std::vector<std::thread> _workers;  // started with the first Warm
};

}  // namespace purrlens
