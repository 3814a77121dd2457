/*
 * Keeps rendered pictures as files of raw ARGB pixels behind a small header, so that a later start
 * can load them and not render again. Write stores a hash of the SVG source and one of the pixels;
 * Read recomputes both and returns a surface only when they match. Every failure ends in a null
 * surface or an unwritten file, at most with a warning, so callers must be ready to render the
 * picture themselves. KeepOnly clears out the cache files that are no longer listed.
 */
#include "platform/sdl/raster_file_cache.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/log.hpp"
#include "io/private_files.hpp"

namespace purrlens {
namespace {

// Fills all eight bytes with no terminating zero, so it is compared by length and not as a string.
constexpr char kMagic[8] = {'P', 'R', 'R', 'A', 'S', 'T', '1', '\n'};

// Written and read as it lies in memory, in the machine's own byte order. The size check below
// ensures there is no padding, which would otherwise end up in the file.
struct Header {
    char magic[8];
    std::uint32_t width, height;
    std::uint64_t svgHash, pixelHash;
};
static_assert(sizeof(Header) == 32);

// A single read may return less than was asked for, so it repeats until the whole size is there.
// The end of the file before that counts as failure.
bool ReadFull(int fd, void* to, std::size_t size) {
    auto* p = static_cast<char*>(to);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteFull(int fd, const void* from, std::size_t size) {
    const auto* p = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Sixteen digits with leading zeros, plus the terminating zero, fill the 17 characters.
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

RasterFileCache::RasterFileCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

// The size is part of the starting value, so inputs that differ only in trailing zero bytes start
// from different states.
std::uint64_t RasterFileCache::Hash(const std::uint8_t* bytes, std::size_t size) {
    // Eight bytes a step: a full-window raster is hashed in well under a millisecond.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ size;
    const auto mix = [&h](std::uint64_t word) {
        h ^= word;
        h *= 0xff51afd7ed558ccdull;
        // Multiplication carries changes only towards the higher bits; this folds them back into
        // the lower half.
        h ^= h >> 32;
    };
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        mix(word);
    }
    // The last zero to seven bytes, lowest first: of 11 bytes, 8 go through the loop and 3 land
    // here at shifts 0, 8 and 16.
    std::uint64_t tail = 0;
    for (std::size_t shift = 0; i < size; ++i, shift += 8) tail |= std::uint64_t{bytes[i]} << shift;
    mix(tail);
    return h;
}

// The sprite's name is hashed, so slashes in it cannot turn into folders. The key goes in as it is
// and must be fit for a file name.
std::filesystem::path RasterFileCache::FileFor(const std::string& sprite, const std::string& key) const {
    const auto* name = reinterpret_cast<const std::uint8_t*>(sprite.data());
    return _folder / (Hex(Hash(name, sprite.size())) + "-" + key + ".argb");
}

SurfacePtr RasterFileCache::Read(const std::string& sprite, const std::string& key,
                                 const std::vector<std::uint8_t>& svg) const {
    const auto file = FileFor(sprite, key);
    // Not blocking: something other than a file in its place (a named pipe) must not hold the start.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    SurfacePtr raster;
    const char* problem = nullptr;
    Header header{};
    struct stat info {};
    // The order matters: the header's fields mean something only once the magic matches, and the
    // sides and file size are checked before memory is allocated for them. A 100 x 50 raster must
    // be exactly 32 + 20000 bytes long.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !ReadFull(fd, &header, sizeof header) ||
        std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
        problem = "is not a raster file";
    } else if (header.width < 1 || header.height < 1 || header.width > kMaxSide || header.height > kMaxSide ||
               static_cast<std::uint64_t>(info.st_size) !=
                   sizeof header + std::uint64_t{header.width} * header.height * 4) {
        problem = "has a bad size";
    } else if (header.svgHash != Hash(svg.data(), svg.size())) {
        // The picture changed since: no fault, it is made again.
    } else {
        raster.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                                    static_cast<int>(header.height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
        const std::size_t bytes = std::size_t{header.width} * header.height * 4;
        // The file holds rows without gaps, so a surface with padded rows could not be filled by
        // one read.
        if (raster && raster->pitch != static_cast<int>(header.width * 4)) raster.reset();
        if (raster && (!ReadFull(fd, raster->pixels, bytes) ||
                       Hash(static_cast<const std::uint8_t*>(raster->pixels), bytes) != header.pixelHash)) {
            raster.reset();
            problem = "is damaged";
        }
    }
    ::close(fd);
    // An outdated picture or a surface that could not be made leaves this null and gives no
    // warning.
    if (problem)
        Log::Warning("raster cache file " + file.string() + " " + problem + "; the picture is made again");
    return raster;
}

void RasterFileCache::Write(const std::string& sprite, const std::string& key,
                            const std::vector<std::uint8_t>& svg, const SDL_Surface& raster) const {
    // Only what Read would accept is stored: the same pixel format, rows without gaps and sides
    // within the limit. Anything else is skipped silently.
    if (raster.format->format != SDL_PIXELFORMAT_ARGB8888 || raster.pitch != raster.w * 4 || raster.w < 1 ||
        raster.h < 1 || raster.w > kMaxSide || raster.h > kMaxSide)
        return;
    const auto file = FileFor(sprite, key);
    auto fail = [&file](const std::string& why) {
        Log::Warning("cannot keep the raster " + file.string() + " (" + why +
                     "); it is made again at the next start");
    };
    if (const auto ec = CreatePrivateFolder(_folder)) return fail(ec.message());
    const std::size_t bytes = static_cast<std::size_t>(raster.w) * raster.h * 4;
    const auto* pixels = static_cast<const std::uint8_t*>(raster.pixels);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = static_cast<std::uint32_t>(raster.w);
    header.height = static_cast<std::uint32_t>(raster.h);
    header.svgHash = Hash(svg.data(), svg.size());
    header.pixelHash = Hash(pixels, bytes);
    // Written beside and renamed into place: a start reading it meanwhile sees the old file or
    // none. Not synced: a file cut short by a crash fails its hash and is made again.
    auto partial = file;
    // In the same folder as the final file, since a rename replaces a file in one step only within
    // one file system.
    partial += ".part";
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail(std::strerror(errno));
    const bool written = WriteFull(fd, &header, sizeof header) && WriteFull(fd, pixels, bytes);
    // Closed on its own line, so the descriptor is released even after a failed write. A failing
    // close counts too, as some write errors are reported only then.
    const bool closed = ::close(fd) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(partial, ec);
        return fail("write failed");
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return fail(ec.message());
    }
}

// The listed paths are compared as written, so they must be formed as FileFor forms them, with the
// same folder in front. A missing folder ends the loop at once.
void RasterFileCache::KeepOnly(const std::vector<std::filesystem::path>& files) const {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(_folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // A file being written (".part") goes with the one it will become.
        auto kept = it->path();
        // Drops only the last extension, so "a.argb.part" is looked up as "a.argb".
        if (kept.extension() == ".part") kept.replace_extension();
        std::error_code removing;
        // Files with other extensions and folders are left alone. A failed removal is ignored and
        // does not stop the loop, as it has an error code of its own.
        if (kept.extension() == ".argb" && !it->is_directory(removing) &&
            std::find(files.begin(), files.end(), kept) == files.end())
            std::filesystem::remove(it->path(), removing);
    }
}

}  // namespace purrlens
