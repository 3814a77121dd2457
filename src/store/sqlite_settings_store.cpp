/*
 * Passes the settings changed since the last commit to a SqliteStoreFile, either inside Commit or
 * on the store's own thread. With the thread, batches circulate by swapping: the caller fills
 * _building, _pending carries it across under _mutex, and Run writes it from inFlight. _handed and
 * _done count batches, and the gap between them tells Commit and Flush whether to wait. The
 * constructor returns once the stored values are loaded; the destructor flushes before it stops
 * the thread.
 */
#include "store/sqlite_settings_store.hpp"

#include <utility>

#include "engine/thread_name.hpp"

namespace purrlens {

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path path)
    : SqliteSettingsStore(std::move(path), Options{}) {}

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path path, Options options)
    : _options(std::move(options)) {
    if (_options.mode == Mode::OwnThread) {
        // The thread opens the file too: the game's thread never holds a connection.
        std::promise<SettingsMap::Values> opened;
        auto values = opened.get_future();
        _thread = std::thread([this, path = std::move(path), opened = std::move(opened)]() mutable {
            Run(std::move(path), opened);
        });
        // Blocks until Run has loaded the file, which also makes its write to _threadFile visible
        // here.
        this->values().Replace(values.get());
        return;
    }
    SettingsMap::Values loaded;
    _file = std::make_unique<SqliteStoreFile>(std::move(path), FileOptions(), loaded);
    values().Replace(std::move(loaded));
    Publish(*_file);
}

SqliteSettingsStore::~SqliteSettingsStore() {
    Flush();
    if (_thread.joinable()) {
        {
            // Under the mutex, so the thread cannot test `ready`, miss the flag and then sleep
            // through the notification.
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    _file.reset();
}

SqliteStoreFile::Options SqliteSettingsStore::FileOptions() const {
    return {.clock = _options.clock,
            .checkpointPages = _options.checkpointPages,
            .checkpointInterval = _options.checkpointInterval,
            .busyTimeout = _options.busyTimeout,
            .retryInterval = _options.retryInterval,
            .backgroundCheckpoints = _options.mode != Mode::NoThreads,
            .exclusive = _options.exclusive,
            .files = _options.files,
            .lightKeys = _options.lightKeys};
}

// Copies the state into atomics, since in OwnThread mode the file belongs to a different thread
// than the caller asking.
void SqliteSettingsStore::Publish(const SqliteStoreFile& file) {
    _saving.store(file.Saving(), std::memory_order_relaxed);
    _persistent.store(file.IsPersistent(), std::memory_order_relaxed);
}

int SqliteSettingsStore::ThreadSleeps() const {
    std::lock_guard lock(_mutex);
    return _sleeps;
}

int SqliteSettingsStore::BackgroundCheckpoints() const {
    const SqliteStoreFile* file = _file ? _file.get() : _threadFile;
    return file ? file->BackgroundCheckpoints() : 0;
}

void SqliteSettingsStore::Commit() {
    if (!values().HasChanges()) return;
    if (!_thread.joinable()) {
        WriteInline();
        return;
    }
    // Only the last batch may be unwritten at any time; at sixty frames a second the thread has
    // long finished it, so this waits only behind a stalled disk.
    if (_done.load(std::memory_order_acquire) < _handed) WaitWritten(_handed);
    values().TakeChanges(_building);
    {
        std::lock_guard lock(_mutex);
        std::swap(_pending, _building);  // the old pending batch was taken and emptied
        ++_handed;
    }
    // The thread sleeps until now: one wake-up per batch, and none while the game changes nothing.
    _wake.notify_one();
}

void SqliteSettingsStore::Flush() {
    Commit();
    if (_thread.joinable() && _done.load(std::memory_order_acquire) < _handed) WaitWritten(_handed);
}

void SqliteSettingsStore::WriteInline() {
    values().TakeChanges(_building);
    const bool wrote = _file->Write(_building);
    // A failed write loses nothing here: the file keeps its own copy of those changes.
    _building.Clear();
    Publish(*_file);
    if (wrote && _options.afterCommit) _options.afterCommit();
}

// Returns once the thread has finished with the batch, even if its write failed: _done does not
// mean saved.
void SqliteSettingsStore::WaitWritten(std::uint64_t batch) {
    std::unique_lock lock(_mutex);
    _wake.notify_one();
    _written.wait(lock, [&] { return _done.load(std::memory_order_relaxed) >= batch; });
}

void SqliteSettingsStore::Run(std::filesystem::path path, std::promise<SettingsMap::Values>& opened) {
    NameThisThread("settings-store");
    SettingsMap::Values values;
    SqliteStoreFile file(std::move(path), FileOptions(), values);
    _threadFile = &file;
    Publish(file);
    opened.set_value(std::move(values));

    SettingsBatch inFlight;
    std::unique_lock lock(_mutex);
    const auto ready = [this] { return !_pending.Empty() || _stopping; };
    for (;;) {
        if (!_pending.Empty()) {
            std::swap(_pending, inFlight);
            // Read under the same lock as the swap, so it numbers the batch just taken: with
            // _handed at 6, finishing it sets _done to 6.
            const std::uint64_t batch = _handed;
            lock.unlock();
            const bool wrote = file.Write(inFlight);
            inFlight.Clear();
            Publish(file);
            // Runs before _done moves, so a Flush waiting for this batch returns after the
            // callback.
            if (wrote && _options.afterCommit) _options.afterCommit();
            lock.lock();
            _done.store(batch, std::memory_order_release);
            _written.notify_all();
            continue;
        }
        // Tested only with nothing pending, so a batch handed over before the stop is still
        // written.
        if (_stopping) break;
        ++_sleeps;
        // While changes are unsaved the sleep has a time limit; a batch arriving sooner goes to
        // Write, which joins it to them.
        if (!file.HasUnsaved()) {
            _wake.wait(lock, ready);
        } else if (!_wake.wait_for(lock, _options.retryInterval, ready)) {
            // A read-only or full disk: try again now and then, or with the next batch.
            lock.unlock();
            file.Retry();
            Publish(file);
            lock.lock();
        }
    }
    lock.unlock();
    // Cleared before `file` is destroyed on return; that destructor tries once more to save what
    // is left, and the join waits for it.
    _threadFile = nullptr;
}

}  // namespace purrlens
