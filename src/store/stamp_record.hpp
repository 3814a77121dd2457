#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/settings_map.hpp"

namespace purrlens {

// A small file beside the database ("<name>-stamps") that takes the commits changing only the
// "light" keys (the clock stamps an idle game writes every 30 s), so they do not append a frame to
// SQLite's log: rewriting one page in place dirties one page, where a log frame dirties the log's
// pages and the shared index's.
//
// The file is two slots of one page, written in turn with one pwrite each and never synced (a kill
// keeps the page cache). A slot holds every light key's value (or its absence), a sequence, and
// what it is based on: the database's generation (PRAGMA user_version, bumped by every database
// commit after a slot was written) and a hash of the light values the database held then, so a
// database written since, by this build or an older one that knows nothing of the file, makes the
// slot stale. A write goes to the slot that does not hold the newest current one, so a torn write
// leaves that one: the state of the commit before, committed just as well.
//
// A slot, little-endian:
//   0  "PLST"             24  base hash, u64 (FNV-1a 64 of the database's light entries)
//   4  version, u32 (1)    32  entries' length in bytes, u32
//   8  sequence, u64       36  entry count, u32
//  16  generation, u64     40  entries, then an FNV-1a 64 of bytes 0 to their end
// An entry: key length u16, key, type u8 (0 absent, 1 int, 2 float as its bits, 3 text), then an
// i32, a u32, or a u32 length and the text. Slots are at 0 and 4096; the file is 8192 bytes.
class StampRecord final {
public:
    static constexpr std::size_t kSlotSize = 4096;
    static constexpr std::size_t kFileSize = 2 * kSlotSize;

    struct Slot {
        std::size_t index = 0;  // 0 or 1
        std::uint64_t sequence = 0;
        std::uint64_t generation = 0;
        std::uint64_t baseHash = 0;
        SettingsMap::Values values;     // the present light keys
        std::vector<std::string> keys;  // every light key the slot covers, present or not
    };
    struct Contents {
        std::optional<Slot> newest;      // the newest slot based on the database as it is now
        std::uint64_t lastSequence = 0;  // the highest sequence of any sound slot
    };

    static std::filesystem::path PathFor(const std::filesystem::path& database);
    // The hash a slot's base is compared with: the given values of `keys`, absent ones included.
    static std::uint64_t HashOf(const std::vector<std::string>& keys, const SettingsMap::Values& values);

    // Reads the file and picks the newest sound slot whose base is `generation` and the light values
    // in `database`. A missing file says nothing; a damaged one, of the wrong size or kind, is left
    // out with one log line.
    static Contents Read(const std::filesystem::path& path, std::uint64_t generation,
                         const SettingsMap::Values& database);
    // Applies the slot's values over `values`: its keys present in it are set, the others erased.
    static void Apply(const Slot& slot, SettingsMap::Values& values);

    // Ready to write after what `contents` read.
    StampRecord(std::filesystem::path path, const Contents& contents);
    ~StampRecord();
    StampRecord(const StampRecord&) = delete;
    StampRecord& operator=(const StampRecord&) = delete;

    // Writes the next slot. False when the file cannot be made or written, or the values do not fit
    // in a slot: the commit then belongs in the database.
    bool Write(std::uint64_t generation, std::uint64_t baseHash, const std::vector<std::string>& keys,
               const SettingsMap::Values& values);

private:
    bool OpenForWriting();

    std::filesystem::path _path;
    std::uint64_t _sequence;
    std::size_t _next;  // the slot the next write goes to
    int _fd = -1;
    std::string _problem;  // why the file could not be opened, said once
};

}  // namespace purrlens
