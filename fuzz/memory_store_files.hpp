#pragma once

// A settings store's files in memory, for the store's fuzz target: an SQLite file system (VFS)
// and the store's own file calls over one table of files, so SQLite and the store see the same
// bytes and no input costs a system call. Files behave as a local disk does as far as SQLite and
// the store go: locks between the connections of this process as POSIX locks take them, the log's
// index as shared memory kept in the "-shm" file (emptied when the first connection maps it, left
// behind when the last one goes), and a renamed or removed file staying open for whoever has it.
// There are no folders, permissions or failing writes.
#include <sqlite3.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/store_files.hpp"

namespace purrlens::fuzz {

class MemoryStoreFiles final : public StoreFiles {
public:
    // Registers the VFS under `vfsName`, not as SQLite's default, for the object's lifetime.
    explicit MemoryStoreFiles(std::string vfsName);
    ~MemoryStoreFiles() override;
    MemoryStoreFiles(const MemoryStoreFiles&) = delete;
    MemoryStoreFiles& operator=(const MemoryStoreFiles&) = delete;

    const char* SqliteVfs() const override { return _vfsName.c_str(); }
    Kind KindOf(const std::filesystem::path& path) const override;
    std::optional<std::uintmax_t> Size(const std::filesystem::path& path) const override;
    std::unique_ptr<std::istream> OpenForReading(const std::filesystem::path& path) const override;
    void CreatePrivate(const std::filesystem::path& path) const override;
    void RestrictToOwner(const std::filesystem::path&) const override {}
    bool CopyPrivate(const std::filesystem::path& from, const std::filesystem::path& to) const override;
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) const override;
    std::error_code Remove(const std::filesystem::path& path) const override;
    void CreateDirectories(const std::filesystem::path&) const override {}

    // Creates or replaces a file.
    void Write(const std::filesystem::path& path, std::string_view bytes);
    std::optional<std::string> Read(const std::filesystem::path& path) const;
    // Every file's name, in order.
    std::vector<std::string> Names() const;
    // Forgets every file; files still open stay readable to those who have them.
    void Clear();

    struct File;

private:
    struct Vfs;
    friend struct Vfs;

    std::shared_ptr<File> Find(std::string_view name) const;

    mutable std::mutex _mutex;  // guards the table and every file's bytes and locks
    mutable std::map<std::string, std::shared_ptr<File>, std::less<>> _files;
    std::string _vfsName;
    sqlite3_vfs* _system = nullptr;  // lends the VFS its clock, randomness and sleep
    sqlite3_vfs _vfs{};
};

}  // namespace purrlens::fuzz
