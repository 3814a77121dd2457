#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

namespace purrlens {

// An append-only file of whole lines that stays within a size bound: before a line would take it
// past `maxBytes`, it becomes `<name>.1` (older ones move up to `<name>.<keep>`, the oldest is
// dropped) and a fresh file starts. A line is never split between two files, and a failed write
// is cut back, so every file holds whole lines only. Created private to the user. Not
// thread-safe: one owner writes.
//
// The progress store shares the disk and comes first: while the file's file system has less than
// kStoreReserve free, lines are refused (Append fails with no_space_on_device and LowOnSpace says
// why) and writing resumes by itself once there is room again.
class RotatingLineFile final {
public:
    struct Bound {
        std::uint64_t maxBytes;
        int keep;  // old files kept beside the live one
    };
    static constexpr std::uint64_t kStoreReserve = 8 * 1024 * 1024;
    // Bytes free on the file system of an open file; the real one asks fstatvfs(2).
    using FreeSpace = std::function<std::optional<std::uint64_t>(int fd)>;

    RotatingLineFile(std::filesystem::path file, Bound bound, FreeSpace freeSpace = {});
    ~RotatingLineFile();
    RotatingLineFile(const RotatingLineFile&) = delete;
    RotatingLineFile& operator=(const RotatingLineFile&) = delete;

    // Opens the file, and cuts off a last line without its line break (a crash cut it short).
    std::error_code Open();
    bool IsOpen() const { return _fd >= 0; }
    // Bytes the last Open cut off the end.
    std::uint64_t TornBytesCut() const { return _tornCut; }

    // Writes `line`, which ends in a line break, in one piece.
    std::error_code Append(std::string_view line);
    // The last Append was refused to keep room for the store.
    bool LowOnSpace() const { return _lowOnSpace; }

    const std::filesystem::path& path() const { return _file; }
    // `<name>.<n>`: the n-th newest old file.
    std::filesystem::path OldFile(int n) const;

private:
    void CutTornTail();
    void Rotate();
    bool KeepsTheStoresRoom();

    // Free space is asked again after this much was written, and before every line while low.
    static constexpr std::uint64_t kFreeSpaceCheckBytes = 64 * 1024;

    const std::filesystem::path _file;
    const Bound _bound;
    int _fd = -1;
    std::uint64_t _size = 0;
    std::uint64_t _tornCut = 0;
    FreeSpace _freeSpace;
    std::uint64_t _sinceFreeSpaceCheck = kFreeSpaceCheckBytes;
    bool _lowOnSpace = false;
};

}  // namespace purrlens
