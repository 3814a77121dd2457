#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.hpp"

namespace purrlens {

// Rasters of SVG pictures kept on disk between starts, so the first screen's large pictures need
// not be rasterised again while the player waits for the window. A file is found by the picture's
// name and size and holds the hash of the SVG it was made from and of its own pixels: a changed
// picture or a damaged file is made again (a damaged one with one log line) and replaces the file.
// The folder keeps only what the last start wanted (KeepOnly): sizes of another window go.
class RasterFileCache final {
public:
    static constexpr int kMaxSide = 4096;

    explicit RasterFileCache(std::filesystem::path folder);

    // The raster of `svg` (the picture's file bytes) kept for `sprite` at the size `key`, as
    // ARGB8888 pixels; null when there is none or it does not match.
    SurfacePtr Read(const std::string& sprite, const std::string& key,
                    const std::vector<std::uint8_t>& svg) const;
    // Keeps `raster` (ARGB8888) for the next start; a failure is logged and costs only that.
    void Write(const std::string& sprite, const std::string& key, const std::vector<std::uint8_t>& svg,
               const SDL_Surface& raster) const;

    // Removes every raster file in the folder but these (FileFor's names).
    void KeepOnly(const std::vector<std::filesystem::path>& files) const;

    const std::filesystem::path& folder() const { return _folder; }
    // Where the raster of `sprite` at size `key` is kept.
    std::filesystem::path FileFor(const std::string& sprite, const std::string& key) const;

    static std::uint64_t Hash(const std::uint8_t* bytes, std::size_t size);

private:
    std::filesystem::path _folder;
};

}  // namespace purrlens
