/*
 * Creates files and folders with owner-only modes and takes group and other permissions off
 * existing files. Modes are given at creation, so a new file is not open to others even for a
 * moment; an existing file needs the extra chmod, since open leaves its mode alone.
 */
#include "io/private_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace purrlens {

std::error_code CreatePrivateFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> missing;
    auto path = folder.lexically_normal();
    if (!path.has_filename()) path = path.parent_path();  // "a/b/" is "a/b"
    // Collects missing folders deepest first, and the loop below makes them in reverse: with only
    // "a" there, "a/b/c" gives "a/b" and then "a/b/c". The root is its own parent, so it must end
    // the walk.
    for (auto p = path; !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return {errno, std::generic_category()};
    if (!std::filesystem::is_directory(folder, ec))
        return ec ? ec : std::make_error_code(std::errc::not_a_directory);
    return {};
}

int OpenPrivateAppend(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat info {};
    // Masking with 0700 keeps the owner's bits as they were: 0644 becomes 0600, 0755 becomes 0700.
    if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0) ::fchmod(fd, info.st_mode & 0700);
    return fd;
}

std::optional<std::string> FolderModeOpenToOthers(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || (info.st_mode & 077) == 0) return std::nullopt;
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return mode;
}

bool CreatePrivateFile(const std::filesystem::path& file) {
    // O_NOFOLLOW makes the open fail when the name is a symbolic link, so the link's target is not
    // emptied.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool narrowed = ::fchmod(fd, 0600) == 0;
    return ::close(fd) == 0 && narrowed;
}

void NarrowToPrivate(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
        ::chmod(file.c_str(), info.st_mode & 0700);
}

}  // namespace purrlens
