#include "store/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "io/private_files.hpp"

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

// 0, or the errno of an exclusive flock that failed.
int LockExclusive(int fd) {
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

std::optional<long> HolderNamedIn(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const auto pid = ReadPid(fd);
    ::close(fd);
    return pid;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const auto file = folder / kFileName;
    // The folder cannot be unlinked while it holds the store, unlike the lock file in it.
    _folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int folderError = _folderFd < 0 ? errno : LockExclusive(_folderFd);
    if (folderError == EWOULDBLOCK) {
        Refused(HolderNamedIn(file));
        return;
    }
    if (folderError != 0) Close(_folderFd);  // a file system without folder locks: the file's guards

    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A folder we may read but not write still has its lock file from earlier starts.
    if (_fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        _fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const int fileError = _fd < 0 ? errno : LockExclusive(_fd);
    if (fileError == EWOULDBLOCK) {
        Refused(ReadPid(_fd));  // an older build, which locks the file alone
        return;
    }
    if (fileError != 0) {
        Close(_fd);
        if (_folderFd < 0) {
            _problem = file.string() + ": " + std::strerror(fileError);
            return;
        }
        _state = State::Held;  // the folder's lock guards without the file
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

void DataFolderLock::Refused(std::optional<long> holder) {
    _state = State::Busy;
    _holder = holder;
    Close(_fd);
    Close(_folderFd);
}

void DataFolderLock::Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

DataFolderLock::~DataFolderLock() {
    Close(_fd);
    Close(_folderFd);
}

}  // namespace purrlens
