#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <system_error>

namespace purrlens {

// The files of a settings store as the store itself sees them: SQLite reaches them through the
// SQLite file system (VFS) named here, and the store's own work beside SQLite (reading the log
// and its index, setting damaged files aside) through these calls. PosixStoreFiles is the disk;
// another implementation must show both sides the same files.
class StoreFiles {
public:
    enum class Kind { None, Regular, Other };

    virtual ~StoreFiles() = default;

    // The SQLite file system to open the store with; null for SQLite's default.
    virtual const char* SqliteVfs() const = 0;
    // What the path names, without following a symbolic link; None when that cannot be told.
    virtual Kind KindOf(const std::filesystem::path& path) const = 0;
    virtual std::optional<std::uintmax_t> Size(const std::filesystem::path& path) const = 0;
    // The file's bytes from its start; a stream that fails its first read when it cannot be opened.
    virtual std::unique_ptr<std::istream> OpenForReading(const std::filesystem::path& path) const = 0;
    // An empty file that only its owner may read and write, unless the path is taken.
    virtual void CreatePrivate(const std::filesystem::path& path) const = 0;
    // Leaves a file readable and writable by its owner alone; failures are ignored.
    virtual void RestrictToOwner(const std::filesystem::path& path) const = 0;
    // A private byte-for-byte copy at a path not taken yet; false when it could not be made in full.
    virtual bool CopyPrivate(const std::filesystem::path& from, const std::filesystem::path& to) const = 0;
    virtual std::error_code Rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) const = 0;
    // No error for a path that names nothing.
    virtual std::error_code Remove(const std::filesystem::path& path) const = 0;
    // Failures are ignored: opening the store then says what is wrong.
    virtual void CreateDirectories(const std::filesystem::path& path) const = 0;
};

// The machine's own file system, with SQLite's default VFS.
const StoreFiles& PosixStoreFiles();

}  // namespace purrlens
