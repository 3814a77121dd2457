#include "store/wal_checkpointer.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "engine/log.hpp"
#include "engine/thread_name.hpp"

namespace purrlens {

WalCheckpointer::WalCheckpointer(SqliteConnection db, int pageThreshold, std::chrono::milliseconds interval)
    : _db(std::move(db)),
      _pageThreshold(pageThreshold),
      _interval(interval),
      _minGap(std::min(interval, std::chrono::milliseconds(100))),
      _thread([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void WalCheckpointer::OnCommit(int walPages) {
    bool wake = false;
    {
        std::lock_guard lock(_mutex);
        // Once for the first commit since the last checkpoint and once for a full log: waking the
        // thread on every commit would cost a system call per frame.
        const bool full = walPages >= _pageThreshold;
        wake = !_dirty || (full && !_signalled);
        _signalled = _signalled || full;
        _dirty = true;
        _walPages = walPages;
    }
    if (wake) _wake.notify_one();
}

void WalCheckpointer::CheckpointSoon() {
    {
        std::lock_guard lock(_mutex);
        _dirty = true;
        _soon = true;
    }
    _wake.notify_one();
}

int WalCheckpointer::Checkpoints() const {
    std::lock_guard lock(_mutex);
    return _checkpoints;
}

int WalCheckpointer::WalHook(void* checkpointer, sqlite3*, const char*, int walPages) {
    static_cast<WalCheckpointer*>(checkpointer)->OnCommit(walPages);
    return SQLITE_OK;
}

int WalCheckpointer::Passes(bool restart) {
    int logPages = 0;
    int rc = sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, nullptr);
    if (!restart) return rc;
    // Passive passes sync and copy the log without holding up the writer; they repeat while the
    // writer adds much during one, so the restart at the end holds it off only for a few frames.
    for (int pass = 1; pass < kMaxPassivePasses && rc == SQLITE_OK; ++pass) {
        int grown = 0;
        {
            std::lock_guard lock(_mutex);
            grown = _walPages - logPages;
        }
        if (grown < kRestartLeftoverPages) break;
        rc = sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, nullptr);
    }
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) return rc;
    return sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
}

void WalCheckpointer::Run() {
    NameThisThread("store-checkpt");
    std::unique_lock lock(_mutex);
    auto lastEnd = std::chrono::steady_clock::now() - _minGap;
    while (!_stopping) {
        // Asleep until something is committed: a game that changes nothing costs no wake-up and no sync.
        _wake.wait(lock, [this] { return _stopping || _dirty; });
        if (_stopping) break;
        // Then the interval from that commit, so the commits in it are copied back in one go.
        _wake.wait_for(lock, _interval, [this] { return _stopping || _soon || _walPages >= _pageThreshold; });
        if (_stopping) break;
        if (_wake.wait_until(lock, lastEnd + _minGap, [this] { return _stopping; })) break;
        _dirty = false;
        _signalled = false;
        _soon = false;
        const bool restart = _walPages >= kRestartFactor * _pageThreshold;
        lock.unlock();
        int rc = Passes(restart);
        const std::string error =
            rc == SQLITE_OK || rc == SQLITE_BUSY ? std::string() : sqlite3_errmsg(_db.get());
        lock.lock();
        lastEnd = std::chrono::steady_clock::now();
        ++_checkpoints;
        if (!error.empty() && !_warned) {
            _warned = true;
            lock.unlock();
            Log::Warning("settings store: background checkpoint failed: " + error);
            lock.lock();
        }
    }
}

}  // namespace purrlens
