#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace purrlens {

// One game per data folder: an exclusive flock(2) on the folder itself and on `purrlens.lock` in
// it, held while the object lives. The folder's lock holds even when a user or a temp cleaner
// deletes the lock file; the file's lock is what older builds take, and the file names the holder.
// The kernel drops both when the process ends, however it ends, so a lock file left behind by a
// crash never blocks the next start.
class DataFolderLock final {
public:
    static constexpr const char* kFileName = "purrlens.lock";

    enum class State {
        Held,      // this game owns the folder
        Busy,      // another running game owns it
        Unlocked,  // neither the folder nor a lock file could be locked: nothing to guard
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
    void Refused(std::optional<long> holder);
    static void Close(int& fd);

    int _folderFd = -1;
    int _fd = -1;
    State _state = State::Unlocked;
    std::optional<long> _holder;
    std::string _problem;
};

}  // namespace purrlens
