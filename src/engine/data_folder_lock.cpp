#include "engine/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/private_files.hpp"

namespace purrlens {
namespace {

std::optional<long> ReadPid(int fd) {
    char text[32] = {};
    const auto n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return std::nullopt;
    long pid = 0;
    const auto [end, ec] = std::from_chars(text, text + n, pid);
    if (ec != std::errc() || end == text || pid <= 0) return std::nullopt;
    return pid;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const auto file = folder / kFileName;
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A folder we may read but not write still has its lock file from earlier starts.
    if (_fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        _fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (_fd < 0) {
        _problem = file.string() + ": " + std::strerror(errno);
        return;
    }
    int rc;
    do rc = ::flock(_fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (errno == EWOULDBLOCK) {
            _state = State::Busy;
            _holder = ReadPid(_fd);
        } else {
            _problem = file.string() + ": " + std::strerror(errno);
        }
        ::close(_fd);
        _fd = -1;
        return;
    }
    _state = State::Held;
    NarrowToPrivate(file);  // one left readable to others by an older build
    // The holder's process id, for the message a second game gives; the lock itself is the flock.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(_fd, 0) != 0 || ::pwrite(_fd, pid.data(), pid.size(), 0) < 0) {
        // A lock without the id still guards the folder; the message just cannot name the holder.
    }
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace purrlens
