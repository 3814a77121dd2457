/*
 * Appends lines to one open descriptor and keeps its own count of the file's size, so the bound is
 * checked without asking the system. Open must come first: it sets that count and trims a torn
 * tail. Append then checks free space, rotates if the line would not fit, and writes. _size has to
 * match the file's length after each step, because a failed write is cut back to it.
 */
#include "io/rotating_line_file.hpp"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "io/private_files.hpp"

namespace purrlens {

namespace {

std::optional<std::uint64_t> FreeBytes(int fd) {
    struct statvfs info {};
    if (::fstatvfs(fd, &info) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace

RotatingLineFile::RotatingLineFile(std::filesystem::path file, Bound bound, FreeSpace freeSpace)
    : _file(std::move(file)),
      _bound(bound),
      _freeSpace(freeSpace ? std::move(freeSpace) : FreeSpace(FreeBytes)) {}

RotatingLineFile::~RotatingLineFile() {
    if (_fd >= 0) ::close(_fd);
}

std::filesystem::path RotatingLineFile::OldFile(int n) const {
    return _file.string() + "." + std::to_string(n);
}

std::error_code RotatingLineFile::Open() {
    if (_fd >= 0) ::close(_fd);
    _tornCut = 0;
    _fd = OpenPrivateAppend(_file);
    if (_fd < 0) return {errno, std::generic_category()};
    struct stat info {};
    _size = ::fstat(_fd, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    CutTornTail();
    return {};
}

void RotatingLineFile::CutTornTail() {
    if (_size == 0) return;
    const auto end = static_cast<off_t>(_size);
    char last = 0;
    if (::pread(_fd, &last, 1, end - 1) != 1 || last == '\n') return;
    std::vector<char> chunk(4096);
    off_t keep = 0;
    // Searches backwards a chunk at a time for the last line break and keeps everything up to and
    // including it: a break at offset 6 of 10 bytes gives keep = 7 and cuts 3. With no break at
    // all, keep stays 0 and the file is emptied.
    for (off_t pos = end; pos > 0 && keep == 0;) {
        const off_t from =
            pos > static_cast<off_t>(chunk.size()) ? pos - static_cast<off_t>(chunk.size()) : 0;
        const auto n = ::pread(_fd, chunk.data(), static_cast<std::size_t>(pos - from), from);
        if (n <= 0) return;
        for (auto i = n; i > 0; --i)
            if (chunk[static_cast<std::size_t>(i - 1)] == '\n') {
                keep = from + i;
                break;
            }
        pos = from;
    }
    if (::ftruncate(_fd, keep) != 0) return;
    _tornCut = _size - static_cast<std::uint64_t>(keep);
    _size = static_cast<std::uint64_t>(keep);
}

void RotatingLineFile::Rotate() {
    std::error_code ec;
    std::filesystem::remove(OldFile(_bound.keep), ec);
    // Goes from the oldest down, so each name is free before a file moves into it. Errors here are
    // overwritten: only the live file's own move, below, decides whether a fresh file starts.
    for (int n = _bound.keep - 1; n >= 1; --n) std::filesystem::rename(OldFile(n), OldFile(n + 1), ec);
    if (_bound.keep >= 1)
        std::filesystem::rename(_file, OldFile(1), ec);
    else
        std::filesystem::remove(_file, ec);
    // A file that could not be moved aside is written on: the line is kept, the bound is not.
    if (ec) return;
    // The old descriptor is closed only once the new one is open, so a failure here still leaves
    // one to write to.
    const int fresh = OpenPrivateAppend(_file);
    if (fresh < 0) return;
    ::close(_fd);
    _fd = fresh;
    _size = 0;
}

bool RotatingLineFile::KeepsTheStoresRoom() {
    if (_lowOnSpace || _sinceFreeSpaceCheck >= kFreeSpaceCheckBytes) {
        const auto free = _freeSpace(_fd);
        // When the free space cannot be read, it counts as enough and writing goes on.
        _lowOnSpace = free && *free < kStoreReserve;
        _sinceFreeSpaceCheck = 0;
    }
    return !_lowOnSpace;
}

std::error_code RotatingLineFile::Append(std::string_view line) {
    if (_fd < 0) return std::make_error_code(std::errc::bad_file_descriptor);
    if (!KeepsTheStoresRoom()) return std::make_error_code(std::errc::no_space_on_device);
    _sinceFreeSpaceCheck += line.size();
    // With maxBytes 100 and 90 bytes written, a line of 10 still fits and one of 11 rotates. An
    // empty file is not rotated, so a line longer than the bound goes in whole.
    if (_size > 0 && _size + line.size() > _bound.maxBytes) Rotate();
    std::size_t sent = 0;
    while (sent < line.size()) {
        const auto n = ::write(_fd, line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // Never leave half a line behind.
            if (sent > 0 && ::ftruncate(_fd, static_cast<off_t>(_size)) != 0) _size += sent;
            return {error, std::generic_category()};
        }
        sent += static_cast<std::size_t>(n);
    }
    _size += sent;
    return {};
}

}  // namespace purrlens
