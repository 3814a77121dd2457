/*
 * Does the settings store's file work on the machine's own disk. The std::filesystem operations
 * take an error_code, so their failures come back as a value or are dropped, and POSIX open serves
 * where a file must be created exclusively with its permissions already set. No state is held, so
 * one const instance is shared.
 */
#include "store/store_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

namespace purrlens {
namespace {

namespace fs = std::filesystem;

class PosixFiles final : public StoreFiles {
public:
    const char* SqliteVfs() const override { return nullptr; }

    // A link is Other even when it points to a regular file or to nothing.
    Kind KindOf(const fs::path& path) const override {
        std::error_code ec;
        const auto status = fs::symlink_status(path, ec);
        if (!fs::exists(status)) return Kind::None;
        return fs::is_regular_file(status) ? Kind::Regular : Kind::Other;
    }

    std::optional<std::uintmax_t> Size(const fs::path& path) const override {
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        if (ec) return std::nullopt;
        return size;
    }

    std::unique_ptr<std::istream> OpenForReading(const fs::path& path) const override {
        return std::make_unique<std::ifstream>(path, std::ios::binary);
    }

    void CreatePrivate(const fs::path& path) const override {
        // O_EXCL refuses a taken path, a dangling link included, and passing the mode at creation
        // leaves no moment with wider permissions.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }

    void RestrictToOwner(const fs::path& path) const override {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ec);
    }

    bool CopyPrivate(const fs::path& from, const fs::path& to) const override {
        std::ifstream in(from, std::ios::binary);
        if (!in) return false;
        const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        char buffer[65536];
        bool ok = true;
        while (ok && in) {
            in.read(buffer, sizeof buffer);
            // write may take fewer bytes than asked: if 4096 of 65536 go out, the next turn
            // resumes at offset 4096.
            for (std::streamsize done = 0, n = in.gcount(); ok && done < n;) {
                const ssize_t wrote = ::write(fd, buffer + done, static_cast<std::size_t>(n - done));
                ok = wrote > 0;
                done += ok ? wrote : 0;
            }
        }
        // close stands first in the chain so the descriptor is released even after a failed write;
        // eof tells a finished read from a broken one.
        ok = ::close(fd) == 0 && ok && in.eof();
        return ok;
    }

    std::error_code Rename(const fs::path& from, const fs::path& to) const override {
        std::error_code ec;
        fs::rename(from, to, ec);
        return ec;
    }

    std::error_code Remove(const fs::path& path) const override {
        std::error_code ec;
        fs::remove(path, ec);
        return ec;
    }

    void CreateDirectories(const fs::path& path) const override {
        std::error_code ec;
        fs::create_directories(path, ec);
    }
};

}  // namespace

const StoreFiles& PosixStoreFiles() {
    static const PosixFiles files;
    return files;
}

}  // namespace purrlens
