#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace purrlens {

// One game per data folder: an exclusive flock(2) on `purrlens.lock` in it, held while the object
// lives. The kernel drops the lock when the process ends, however it ends, so a lock file left
// behind by a crash never blocks the next start.
class DataFolderLock final {
public:
    static constexpr const char* kFileName = "purrlens.lock";

    enum class State {
        Held,      // this game owns the folder
        Busy,      // another running game owns it
        Unlocked,  // no lock file could be opened (a read-only folder): nothing to guard
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return _state; }
    // Busy: the process id the holder wrote into the lock file, when it could be read.
    std::optional<long> holder() const { return _holder; }
    // Unlocked: why the lock file could not be opened.
    const std::string& problem() const { return _problem; }

private:
    int _fd = -1;
    State _state = State::Unlocked;
    std::optional<long> _holder;
    std::string _problem;
};

}  // namespace purrlens
