#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/settings_map.hpp"
#include "store/sqlite_handles.hpp"
#include "store/store_files.hpp"

namespace purrlens {

class WallClock;
class WalCheckpointer;
class StampRecord;

// The settings database itself: one SQLite table of key, type and value in write-ahead-log mode,
// and the only code that talks to SQLite for the store. Every call comes from one thread (the
// store's own, or the game's where there are no threads); only the checkpoint thread runs beside.
//
// Opening reads every value. A file that is not a readable settings database is moved aside to
// "<name>.corrupt-YYYYMMDD-HHMMSS" (with its -wal and -shm files) and a fresh store takes its place;
// a damaged log is copied aside the same way, and the store goes on with what survives of it. A
// file that can be read but not written is read, and its changes are kept in memory and written
// once it can be written again, as after a failed write.
//
// A commit that changes only the light keys (the clock stamps an idle game writes) goes to a
// StampRecord beside the file instead of the log; every other commit goes to the database with
// the light keys' current values and a new generation, which makes the record stale. Opening reads
// the record's newest slot based on the database as it is and applies it over the database's
// values, so a kill at any moment leaves what one commit or the other wrote. A clean close puts
// the light values back in the database, where a build that knows nothing of the record reads them.
class SqliteStoreFile final {
public:
    struct Options {
        const WallClock* clock = nullptr;  // dates a file set aside; the machine's local time when null
        int checkpointPages = 1000;
        std::chrono::milliseconds checkpointInterval{3000};
        std::chrono::milliseconds busyTimeout{1000};
        std::chrono::milliseconds retryInterval{2000};  // between tries to open a file for writing
        bool backgroundCheckpoints = true;              // false: SQLite checkpoints on commit
        // One connection holds the file, and the log's index lives in its memory instead of a
        // shared-memory file (a browser's file system has none); needs backgroundCheckpoints off.
        bool exclusive = false;
        const StoreFiles* files = &PosixStoreFiles();
        // The keys whose commits may go to the record beside the file (none in exclusive mode,
        // where the file is mirrored elsewhere after each commit).
        std::vector<std::string> lightKeys = {};
    };

    SqliteStoreFile(std::filesystem::path path, Options options, SettingsMap::Values& values);
    ~SqliteStoreFile();
    SqliteStoreFile(const SqliteStoreFile&) = delete;
    SqliteStoreFile& operator=(const SqliteStoreFile&) = delete;

    // Writes the batch, with whatever earlier writes could not save, in one transaction. False
    // when it could not: the changes are kept for the next try.
    bool Write(const SettingsBatch& batch);
    // Tries again to save what is kept, at most once per retry interval.
    bool Retry();
    bool HasUnsaved() const { return !_unsaved.empty(); }
    bool Saving() const { return _db && !_failing && _unsaved.empty(); }
    // False when nothing could be read and changes live in memory only.
    bool IsPersistent() const { return _db || _readOnly; }
    int BackgroundCheckpoints() const;

    // What is committed on disk now, as another connection sees it (empty when unreadable).
    static SettingsMap::Values ReadCommitted(const std::filesystem::path& path);

private:
    void Open(SettingsMap::Values& values);
    void SetAsideAndOpenFresh(const std::string& reason, SettingsMap::Values& values);
    void PrepareStatements();
    void StartCheckpointer();
    bool Begin();
    bool Put(std::string_view key, const SettingValue* value);
    bool Finish(bool ok);
    void Keep(const SettingsBatch& batch);
    bool Reopen();
    void Failed();
    bool Succeeded();
    int BusyTimeoutMs() const;
    // Reads the record (and with `apply`, its newest slot over `values`), and gets it ready to write.
    void OpenRecord(SettingsMap::Values& values, bool apply);
    bool UsesRecord() const;
    bool IsLight(std::string_view key) const;
    bool LightOnly(const SettingsBatch& batch) const;
    void TrackLight(std::string_view key, const SettingValue* value);
    template <typename PutChanges>
    bool Transact(PutChanges putChanges);

    std::filesystem::path _path;
    Options _options;
    bool _readOnly = false;      // read at open, but not writable
    bool _startedEmpty = false;  // nothing could be read at open
    bool _giveUp = false;        // a file turned up that this session never read: leave it alone
    bool _fresh = false;         // the table was created at open: checkpoint its first keys at once
    bool _failing = false;       // the last write failed and was logged
    std::string _lastError;
    std::chrono::steady_clock::time_point _lastReopen{};
    std::optional<std::filesystem::path> _copiedAside;  // a damaged log's copy, made before opening
    std::map<std::string, std::optional<SettingValue>, std::less<>> _unsaved;

    SqliteConnection _db;
    SqliteStatement _begin, _commit, _rollback, _upsert, _delete;
    std::unique_ptr<WalCheckpointer> _checkpointer;

    // The record beside the file (null when not used) and what its next slot is based on.
    std::unique_ptr<StampRecord> _record;
    std::uint64_t _generation = 0;  // the database's, as this connection last read or wrote it
    std::uint64_t _baseHash = 0;    // of the light values the database holds
    bool _recordAhead = false;      // a slot of this generation holds newer light values
    SettingsMap::Values _light;     // the light keys' values as of the last batch
};

}  // namespace purrlens
