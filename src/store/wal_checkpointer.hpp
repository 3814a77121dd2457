#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "store/sqlite_handles.hpp"

namespace purrlens {

// Copies the write-ahead log back into the database on a thread of its own, over its own
// connection, so the thread that commits never waits for a checkpoint's disk syncs. It sleeps
// until something is committed, then runs once the log has grown past a page count or the
// interval from that commit is over, and at most once per short gap, so a burst of commits is
// copied back (and synced) in one go.
//
// A passive checkpoint never holds up the writer, but while commits keep arriving during it the
// log never gets back to its start. Once the log has grown to several times the page count, one
// checkpoint holds the writer off for its few remaining pages so the log can restart.
class WalCheckpointer final {
public:
    WalCheckpointer(SqliteConnection db, int pageThreshold, std::chrono::milliseconds interval);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // From the committing thread, after each commit: the log's size in pages.
    void OnCommit(int walPages);

    // Asks for a checkpoint now, whatever the log's size (a first start's keys).
    void CheckpointSoon();

    // How many checkpoints have run (and finished) so far.
    int Checkpoints() const;

    // A write-ahead-log hook for sqlite3_wal_hook with this object as its argument.
    static int WalHook(void* checkpointer, sqlite3* db, const char* dbName, int walPages);

    // Log pages, as a multiple of the page count, at which the writer is held off.
    static constexpr int kRestartFactor = 4;

private:
    void Run();
    // One checkpoint: passive, or passive passes and then the restart. Runs without the lock.
    int Passes(bool restart);

    static constexpr int kMaxPassivePasses = 4;
    static constexpr int kRestartLeftoverPages = 64;

    SqliteConnection _db;
    const int _pageThreshold;
    const std::chrono::milliseconds _interval;
    const std::chrono::milliseconds _minGap;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    bool _dirty = false;      // something was committed since the last checkpoint began
    bool _signalled = false;  // the committing side has already woken the thread
    bool _soon = false;       // a checkpoint was asked for now
    int _walPages = 0;
    int _checkpoints = 0;
    bool _warned = false;
    std::thread _thread;  // last, so it starts after everything it reads is ready
};

}  // namespace purrlens
