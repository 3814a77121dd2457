#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "store/store_files.hpp"

namespace purrlens {

// What the write-ahead log an earlier run left says about itself, read before SQLite opens it
// (SQLite quietly drops every frame after a break in the log's checksum chain).
struct WalInspection {
    // Why the log is damaged; none for a log that a crash or kill could have left.
    std::optional<std::string> damage;
    int committedFrames = 0;  // frames up to the last whole transaction
};

// A kill can leave a torn last frame, or a torn frame followed by frames of an older generation
// of the log (other salts). Damage is anything else: a log shorter than its header, a header that
// fails its checks, frames of the current generation after a broken frame, or fewer whole
// transactions than the log's index (the -shm file) counted when it last committed.
WalInspection InspectWal(const StoreFiles& files, const std::filesystem::path& wal,
                         const std::filesystem::path& shm);

}  // namespace purrlens
