#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/settings_map.hpp"
#include "engine/settings_store.hpp"
#include "engine/sqlite_handles.hpp"

namespace purrlens {

class WallClock;
class WalCheckpointer;

// The store on disk: one SQLite table of key, type and value in write-ahead-log mode. Everything is
// read into memory at open; writes change memory at once and are remembered until Commit writes
// all of them in one transaction. Checkpoints run on a thread of the store's own.
//
// A file that is not a readable settings database is moved aside to
// "<name>.corrupt-YYYYMMDD-HHMMSS" (with its -wal and -shm files) and a fresh store takes its place.
// A file that cannot be opened at all leaves the store working in memory only.
//
// Use it from one thread; only the checkpoint thread runs beside it.
class SqliteSettingsStore final : public SettingsStore {
public:
    struct Options {
        // Dates the name of a file set aside; the machine's local time when null.
        const WallClock* clock = nullptr;
        // A checkpoint runs once the log holds this many pages, or after this interval when
        // anything was committed.
        int checkpointPages = 1000;
        std::chrono::milliseconds checkpointInterval{3000};
        // How long a commit waits while another connection holds the database. Only the rare
        // checkpoint that makes the log restart holds it, for its disk syncs; a commit that gave up
        // would not be durable when it returns.
        std::chrono::milliseconds busyTimeout{1000};
        // False where a second connection cannot share the log's index with the first (the
        // browser's in-memory file system): one connection holds the file exclusively and SQLite
        // checkpoints on commit once the log holds checkpointPages pages.
        bool checkpointThread = true;
        // Runs after every commit that reached the file (the browser persists the file system then).
        std::function<void()> afterCommit = nullptr;
    };

    explicit SqliteSettingsStore(std::filesystem::path path);
    SqliteSettingsStore(std::filesystem::path path, Options options);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    void Commit() override;

    // False when the file could not be opened and changes live in memory only.
    bool IsPersistent() const { return _db != nullptr; }
    // Checkpoints the background thread has finished.
    int BackgroundCheckpoints() const;

    // What is committed on disk now, as another connection sees it (empty when unreadable).
    static SettingsMap::Values ReadCommitted(const std::filesystem::path& path);

private:
    void Open();
    void SetAsideAndOpenFresh(const std::string& reason);
    void PrepareStatements();
    void StartCheckpointer();
    void MarkDirty(std::string_view key);
    bool WriteDirty();
    bool Step(sqlite3_stmt* statement);
    int BusyTimeoutMs() const;

    std::filesystem::path _path;
    Options _options;
    SettingsMap _values;
    std::set<std::string, std::less<>> _dirty;  // keys changed since the last commit
    bool _failing = false;                      // the last commit failed and was logged
    std::string _lastError;

    SqliteConnection _db;
    SqliteStatement _begin, _commit, _rollback, _upsert, _delete;
    std::unique_ptr<WalCheckpointer> _checkpointer;
};

}  // namespace purrlens
