/*
 * Checkpoints the SQLite write-ahead log on a thread of its own, so commits need not do it.
 * WalHook passes each commit's page count to OnCommit, which marks the log dirty and wakes Run
 * early once the threshold is reached; smaller logs wait for the interval. The mutex guards the
 * state both threads share.
 */
#include "engine/wal_checkpointer.hpp"

#include <sqlite3.h>

#include "engine/log.hpp"

namespace purrlens {

// The thread starts running here, so members that Run uses have to be declared before _thread.
WalCheckpointer::WalCheckpointer(SqliteConnection db, int pageThreshold, std::chrono::milliseconds interval)
    : _db(std::move(db)), _pageThreshold(pageThreshold), _interval(interval), _thread([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void WalCheckpointer::OnCommit(int walPages) {
    bool due = false;
    {
        std::lock_guard lock(_mutex);
        _dirty = true;
        _walPages = walPages;
        due = walPages >= _pageThreshold;
    }
    if (due) _wake.notify_one();
}

int WalCheckpointer::Checkpoints() const {
    std::lock_guard lock(_mutex);
    return _checkpoints;
}

int WalCheckpointer::WalHook(void* checkpointer, sqlite3*, const char*, int walPages) {
    static_cast<WalCheckpointer*>(checkpointer)->OnCommit(walPages);
    // Another result code would make SQLite report the commit itself as failed.
    return SQLITE_OK;
}

void WalCheckpointer::Run() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        _wake.wait_for(lock, _interval,
                       [this] { return _stopping || (_dirty && _walPages >= _pageThreshold); });
        if (_stopping) break;
        if (!_dirty) continue;
        // Cleared before unlocking, so a commit that lands during the checkpoint marks the log
        // dirty again and is not lost.
        _dirty = false;
        lock.unlock();
        // Passive: never waits for the committing connection, so it can never hold up a frame.
        const int rc =
            sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        ++_checkpoints;
        // Busy is normal for a passive checkpoint, and other failures are logged just once.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && !_warned) {
            _warned = true;
            Log::Warning(std::string("settings store: background checkpoint failed: ") +
                         sqlite3_errmsg(_db.get()));
        }
    }
}

}  // namespace purrlens
