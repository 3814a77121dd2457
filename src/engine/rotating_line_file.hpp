#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace purrlens {

// An append-only file of whole lines that stays within a size bound: before a line would take it
// past `maxBytes`, it becomes `<name>.1` (older ones move up to `<name>.<keep>`, the oldest is
// dropped) and a fresh file starts. A line is never split between two files, and a failed write
// is cut back, so every file holds whole lines only. Created private to the user. Not
// thread-safe: one owner writes.
class RotatingLineFile final {
public:
    struct Bound {
        std::uint64_t maxBytes;
        int keep;  // old files kept beside the live one
    };

    RotatingLineFile(std::filesystem::path file, Bound bound);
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

    const std::filesystem::path& path() const { return _file; }
    // `<name>.<n>`: the n-th newest old file.
    std::filesystem::path OldFile(int n) const;

private:
    void CutTornTail();
    void Rotate();

    const std::filesystem::path _file;
    const Bound _bound;
    int _fd = -1;
    std::uint64_t _size = 0;
    std::uint64_t _tornCut = 0;
};

}  // namespace purrlens
