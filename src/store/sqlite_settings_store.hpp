#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "store/cached_settings_store.hpp"
#include "store/sqlite_store_file.hpp"

namespace purrlens {

class WallClock;

// The store on disk (see SqliteStoreFile for the file and what happens to a bad one). Reads and
// writes change the in-memory copy; a commit takes the keys changed since the last one as a batch.
//
// By default the batch goes to the store's own thread, which writes it in one transaction: the
// game's thread makes no file system call for the store, and never waits for a disk sync, a
// checkpoint or a log restart; handing a batch over wakes the thread, which otherwise sleeps. A
// commit waits only when the batch before it is still not written, so a kill loses at most the
// last batch, never half of one. Flush waits for everything.
//
// The inline modes write during Commit itself: what the store did before it had a thread (kept
// to compare against) and, with no thread at all, for a build without threads.
//
// Use it from one thread.
class SqliteSettingsStore final : public CachedSettingsStore {
public:
    enum class Mode {
        OwnThread,  // batches are written on the store's thread; checkpoints on another
        Inline,     // Commit writes before it returns; checkpoints on the store's thread
        NoThreads,  // Commit writes before it returns, and SQLite checkpoints during commits
    };

    struct Options {
        Mode mode = Mode::OwnThread;
        // Called after each transaction that reached the file, on the thread that wrote it (the
        // place to mirror the file elsewhere, such as a browser's storage).
        std::function<void()> afterCommit = {};
        // Dates the name of a file set aside; the machine's local time when null.
        const WallClock* clock = nullptr;
        // A checkpoint runs once the log holds this many pages, or this long after the first
        // commit since the last one. Its disk syncs are what a power cut cannot take back (a
        // crash of the game loses nothing committed); an idle game commits its clock stamps twice
        // a minute, and each checkpoint costs two syncs and the log's restart one more.
        int checkpointPages = 1000;
        std::chrono::milliseconds checkpointInterval{120'000};
        // How long a write waits while the checkpoint holds the database for a log restart.
        std::chrono::milliseconds busyTimeout{1000};
        // Between tries to write again to a file that is read-only or full.
        std::chrono::milliseconds retryInterval{2000};
        // NoThreads only: one connection holds the file and keeps the log's index in its own
        // memory, for a file system without shared memory (the browser's).
        bool exclusive = false;
        // Where the file and its companions live; the disk unless a test or fuzz target says.
        const StoreFiles* files = &PosixStoreFiles();
        // Keys an idle game writes on their own (its clock stamps): a commit of these alone goes to a
        // small record beside the file instead of the database's log (see SqliteStoreFile). Not
        // used with `exclusive`.
        std::vector<std::string> lightKeys = {};
    };

    explicit SqliteSettingsStore(std::filesystem::path path);
    SqliteSettingsStore(std::filesystem::path path, Options options);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    void Commit() override;
    void Flush() override;
    bool Saving() const override { return _saving.load(std::memory_order_relaxed); }

    // False when the file could not be read and changes live in memory only.
    bool IsPersistent() const { return _persistent.load(std::memory_order_relaxed); }
    // Checkpoints the background thread has finished.
    int BackgroundCheckpoints() const;
    // Times the store's thread went to sleep with nothing to write: once after each batch.
    int ThreadSleeps() const;

    static SettingsMap::Values ReadCommitted(const std::filesystem::path& path) {
        return SqliteStoreFile::ReadCommitted(path);
    }

private:
    SqliteStoreFile::Options FileOptions() const;
    void WriteInline();
    void Run(std::filesystem::path path, std::promise<SettingsMap::Values>& opened);
    void WaitWritten(std::uint64_t batch);
    void Publish(const SqliteStoreFile& file);

    Options _options;
    SettingsBatch _building;                 // the game thread's next batch
    std::unique_ptr<SqliteStoreFile> _file;  // inline modes only; otherwise the thread owns it
    std::atomic<bool> _saving{true};
    std::atomic<bool> _persistent{false};

    // The hand-off to the store's thread.
    mutable std::mutex _mutex;
    std::condition_variable _wake, _written;
    SettingsBatch _pending;                        // guarded: handed, not yet taken
    std::uint64_t _handed = 0;                     // guarded for the thread; batches handed so far
    std::atomic<std::uint64_t> _done{0};           // batches the thread has finished with
    int _sleeps = 0;                               // guarded
    bool _stopping = false;                        // guarded
    const SqliteStoreFile* _threadFile = nullptr;  // set before the thread reports the file open
    std::thread _thread;
};

}  // namespace purrlens
