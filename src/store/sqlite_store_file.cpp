#include "store/sqlite_store_file.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/bit_cast.hpp"
#include "engine/log.hpp"
#include "engine/wall_clock.hpp"
#include "store/stamp_record.hpp"
#include "store/wal_checkpointer.hpp"
#include "store/wal_inspection.hpp"

namespace purrlens {
namespace {

// Floats are kept as their 32-bit pattern in an integer column: a REAL column turns NaN into NULL
// and may write -0.0 as the integer 0, and both must come back exactly as they were written.
constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kTextType = "text";

constexpr int kCheckpointBusyTimeoutMs = 1000;
constexpr int kReadBusyTimeoutMs = 1000;

struct OpenError {
    bool corrupt = false;  // the file is there but is not a readable settings database
    std::string reason;
};

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

OpenError ErrorOf(sqlite3* db, int rc) {
    return {IsCorruption(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

// Retries in short steps at first: the holder is usually a checkpoint finishing its disk syncs, and
// SQLite's own handler sleeps in whole milliseconds, keeping a frame waiting well past the release.
int BusyWait(void* timeoutMs, int attempt) {
    constexpr int kShortSteps = 100;
    constexpr std::int64_t kShortUs = 50, kLongUs = 1000;
    const std::int64_t limitUs = reinterpret_cast<std::intptr_t>(timeoutMs) * 1000;
    const std::int64_t waitedUs = attempt < kShortSteps
                                      ? attempt * kShortUs
                                      : kShortSteps * kShortUs + (attempt - kShortSteps) * kLongUs;
    if (waitedUs >= limitUs) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(attempt < kShortSteps ? kShortUs : kLongUs));
    return 1;
}

SqliteConnection OpenConnection(const std::filesystem::path& path, const char* vfs, int flags,
                                int busyTimeoutMs, int& rc) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, vfs);
    SqliteConnection db(raw);
    if (db) {
        sqlite3_extended_result_codes(db.get(), 1);
        // Closing must not touch a file that failed its checks; the store checkpoints explicitly.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_handler(db.get(), &BusyWait,
                             reinterpret_cast<void*>(static_cast<std::intptr_t>(busyTimeoutMs)));
    }
    return db;
}

SqliteStatement Prepare(sqlite3* db, std::string_view sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw,
                            nullptr);
    return SqliteStatement(raw);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// One column of every row of a query, as text.
std::optional<std::vector<std::string>> TextRows(sqlite3* db, std::string_view sql, int& rc, int column = 0) {
    SqliteStatement statement = Prepare(db, sql, rc);
    if (rc != SQLITE_OK) return std::nullopt;
    std::vector<std::string> rows;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        rows.emplace_back(ColumnText(statement.get(), column));
    if (rc != SQLITE_DONE) return std::nullopt;
    rc = SQLITE_OK;
    return rows;
}

// The generation the store keeps in the database header; 0 for a database no commit of this kind
// has written (a new one, or one only older builds wrote).
std::uint64_t Generation(sqlite3* db) {
    int rc = SQLITE_OK;
    const auto rows = TextRows(db, "PRAGMA user_version", rc);
    if (!rows || rows->size() != 1) return 0;
    const long long version = std::strtoll(rows->front().c_str(), nullptr, 10);
    return version > 0 ? static_cast<std::uint64_t>(version) : 0;
}

// One stored row as a value, or the reason it cannot be one.
std::optional<SettingValue> DecodeValue(sqlite3_stmt* row, std::string& problem) {
    const std::string_view type = ColumnText(row, 1);
    const int valueType = sqlite3_column_type(row, 2);
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) {
        problem = "its type is missing";
    } else if (type == kIntType) {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (valueType == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max())
            return SettingValue(static_cast<int>(v));
        problem = "not a valid int";
    } else if (type == kFloatType) {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (valueType == SQLITE_INTEGER && v >= 0 && v <= std::numeric_limits<std::uint32_t>::max())
            return SettingValue(BitCast<float>(static_cast<std::uint32_t>(v)));
        problem = "not a valid float";
    } else if (type == kTextType) {
        if (valueType == SQLITE_TEXT) return SettingValue(std::string(ColumnText(row, 2)));
        problem = "not a valid text";
    } else {
        problem = "unknown type " + Log::Quote(type);
    }
    return std::nullopt;
}

// Every row that makes a value; each broken row is left out with one log line.
int LoadValues(sqlite3* db, SettingsMap::Values& values) {
    int rc = SQLITE_OK;
    SqliteStatement select = Prepare(db, "SELECT key, type, value FROM settings", rc);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) {
            Log::Warning("settings store: ignored a stored row without a text key");
            continue;
        }
        std::string key(ColumnText(select.get(), 0));
        std::string problem;
        if (auto value = DecodeValue(select.get(), problem))
            values.insert_or_assign(std::move(key), std::move(*value));
        else
            Log::Warning("settings store: ignored the stored value of " + Log::Quote(key) + ": " + problem);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The table is there with the right columns, or absent (`hasTable` false).
std::optional<OpenError> CheckSchema(sqlite3* h, bool& hasTable) {
    int rc = SQLITE_OK;
    auto check = TextRows(h, "PRAGMA quick_check", rc);
    if (!check) return ErrorOf(h, rc);
    if (check->size() != 1 || check->front() != "ok")
        return OpenError{true, "failed its integrity check: " +
                                   (check->empty() ? std::string("no answer") : check->front())};
    auto tables = TextRows(
        h, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
        rc);
    if (!tables) return ErrorOf(h, rc);
    hasTable = !tables->empty();
    if (hasTable) {
        // The pragma itself, not its table-valued form: that one is a virtual table, compiled twice.
        auto columns = TextRows(h, "PRAGMA table_info('settings')", rc, 1);
        if (!columns) return ErrorOf(h, rc);
        if (columns->empty()) return OpenError{true, "it holds no settings table"};
        if (*columns != std::vector<std::string>{"key", "type", "value"})
            return OpenError{true, "its settings table has the wrong columns"};
    }
    return std::nullopt;
}

// Opens (or creates) the database and reads it; an error says whether the file itself is bad.
std::optional<OpenError> OpenDatabase(const std::filesystem::path& path, const char* vfs, int busyTimeoutMs,
                                      bool exclusive, SqliteConnection& out, SettingsMap::Values& values,
                                      bool& walMode, bool& created, std::uint64_t& generation) {
    int rc = SQLITE_OK;
    SqliteConnection db =
        OpenConnection(path, vfs, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeoutMs, rc);
    if (rc != SQLITE_OK) return ErrorOf(db.get(), rc);
    sqlite3* h = db.get();
    if (exclusive &&
        (rc = sqlite3_exec(h, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return ErrorOf(h, rc);
    // SQLite quietly opens a file it may not write read-only; every commit would then fail.
    if (sqlite3_db_readonly(h, "main") == 1) return OpenError{false, "the file or its folder is read-only"};

    // Nothing is written before the checks pass: a file that fails them is set aside as it was.
    bool hasTable = false;
    if (auto error = CheckSchema(h, hasTable)) return error;

    auto mode = TextRows(h, "PRAGMA journal_mode=WAL", rc);
    if (!mode) return ErrorOf(h, rc);
    walMode = mode->size() == 1 && mode->front() == "wal";
    // The log restarts after each full checkpoint; the limit cuts back a log a burst has grown.
    if ((rc = sqlite3_exec(
             h, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit=1048576",
             nullptr, nullptr, nullptr)) != SQLITE_OK)
        return ErrorOf(h, rc);

    created = !hasTable;
    if (created) {
        rc = sqlite3_exec(
            h,
            "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
            nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return ErrorOf(h, rc);
        // The new table reaches the database file at once, so a damaged log cannot take it along.
        sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

    SettingsMap::Values loaded;
    if ((rc = LoadValues(h, loaded)) != SQLITE_OK) return ErrorOf(h, rc);
    values = std::move(loaded);
    generation = Generation(h);
    out = std::move(db);
    return std::nullopt;
}

std::optional<OpenError> ReadValues(const std::filesystem::path& name, const char* vfs, int flags,
                                    SettingsMap::Values& values, std::uint64_t& generation) {
    int rc = SQLITE_OK;
    SqliteConnection db = OpenConnection(name, vfs, SQLITE_OPEN_READONLY | flags, kReadBusyTimeoutMs, rc);
    if (rc != SQLITE_OK) return ErrorOf(db.get(), rc);
    bool hasTable = false;
    if (auto error = CheckSchema(db.get(), hasTable)) return error;
    if (!hasTable) return OpenError{false, "it holds no table yet"};
    if ((rc = LoadValues(db.get(), values)) != SQLITE_OK) return ErrorOf(db.get(), rc);
    generation = Generation(db.get());
    return std::nullopt;
}

// The file as an SQLite URI that reads it as it lies, with no lock, log or index file.
std::filesystem::path ImmutableUri(const std::filesystem::path& path) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec);
    std::string uri = "file://";
    for (const unsigned char c : (ec ? path : absolute).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// Reads a database that cannot be written (a read-only folder or file, or a full disk).
std::optional<OpenError> ReadOnlyValues(const std::filesystem::path& path, const StoreFiles& files,
                                        SettingsMap::Values& values, std::uint64_t& generation) {
    auto error = ReadValues(path, files.SqliteVfs(), 0, values, generation);
    if (!error || error->corrupt) return error;
    // Reading a log-mode file makes SQLite create its index file, which a read-only folder or a
    // full disk refuses. With no log beside it the file alone holds everything: read it as it lies.
    const auto logSize = files.Size(std::filesystem::path(path.string() + "-wal"));
    if (logSize && *logSize > 0) return error;
    if (ReadValues(ImmutableUri(path), files.SqliteVfs(), SQLITE_OPEN_URI, values, generation)) return error;
    return std::nullopt;
}

std::string TimeStamp(const WallClock* clock) {
    const SystemWallClock system;
    const DateTime now = (clock ? clock : &system)->Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return text;
}

// Bound as a copy-free view: every statement is reset before the text it points at can change.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
    // A null pointer would bind NULL, not an empty text.
    return sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal", "-stamps"};

bool Exists(const StoreFiles& files, const std::filesystem::path& path) {
    return files.KindOf(path) != StoreFiles::Kind::None;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return std::filesystem::path(path.string() + std::string(suffix));
}

// A name beside the file that neither it nor its companions would overwrite.
std::filesystem::path FreeAsideName(const StoreFiles& files, const std::filesystem::path& path,
                                    const std::string& stamp) {
    const std::string base = path.string() + ".corrupt-" + stamp;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(files, candidate);
        for (const char* suffix : kCompanions) taken = taken || Exists(files, WithSuffix(candidate, suffix));
        if (!taken) return candidate;
    }
}

// The store and its companions are the player's alone. SQLite gives the log and index files the
// mode of the database file, so a new store is created private before SQLite opens it.
void MakePrivate(const StoreFiles& files, const std::filesystem::path& path) {
    if (!Exists(files, path)) files.CreatePrivate(path);
    for (const char* suffix : {"", "-wal", "-shm", "-journal", "-stamps"}) {
        const auto file = WithSuffix(path, suffix);
        if (files.KindOf(file) == StoreFiles::Kind::Regular) files.RestrictToOwner(file);
    }
}

}  // namespace

SqliteStoreFile::SqliteStoreFile(std::filesystem::path path, Options options, SettingsMap::Values& values)
    : _path(std::move(path)), _options(options) {
    Open(values);
}

SqliteStoreFile::~SqliteStoreFile() {
    // The newest light values go back in the database, where any build reads them.
    if (_recordAhead && _db && _unsaved.empty()) Transact([] { return true; });
    if (!_unsaved.empty()) {
        _lastReopen = {};
        // A last try to save what is still held; a failure here cannot be handed to anyone.
        try {
            Retry();
        } catch (const std::exception& e) {
            Log::Error(std::string("settings store: the last changes could not be saved at close: ") +
                       e.what());
        }
    }
    if (!_db) return;
    sqlite3_wal_hook(_db.get(), nullptr, nullptr);
    _checkpointer.reset();
    // Leaves a short log behind, so the next start has little to recover.
    sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void SqliteStoreFile::Open(SettingsMap::Values& values) {
    const StoreFiles& files = *_options.files;
    if (_path.has_parent_path()) files.CreateDirectories(_path.parent_path());
    const bool wasEmpty = Exists(files, _path) && files.Size(_path) == 0u;
    MakePrivate(files, _path);

    // The log is checked before SQLite reads it: SQLite would drop a damaged part without a word.
    const WalInspection log = InspectWal(files, WithSuffix(_path, "-wal"), WithSuffix(_path, "-shm"));
    if (log.damage) {
        const auto aside = FreeAsideName(files, _path, TimeStamp(_options.clock));
        bool copied = true;
        for (const char* suffix : {"", "-wal", "-shm"})
            if (Exists(files, WithSuffix(_path, suffix)))
                copied = files.CopyPrivate(WithSuffix(_path, suffix), WithSuffix(aside, suffix)) && copied;
        if (copied)
            _copiedAside = aside;
        else
            Log::Error("settings store: the log of " + _path.string() + " is damaged (" + *log.damage +
                       ") and could not be copied aside to " + aside.string());
    }

    bool walMode = false;
    auto error = OpenDatabase(_path, files.SqliteVfs(), BusyTimeoutMs(), _options.exclusive, _db, values,
                              walMode, _fresh, _generation);
    if (error && error->corrupt) {
        SetAsideAndOpenFresh(error->reason, values);
        return;
    }
    if (error) {
        _db.reset();
        _failing = true;
        _lastError = error->reason;
        _lastReopen = std::chrono::steady_clock::now();
        if (!ReadOnlyValues(_path, files, values, _generation)) {
            _readOnly = true;
            Log::Error("settings store: cannot write to " + _path.string() + " (" + error->reason +
                       "); showing what it holds, and changes will not be saved until it can be written");
        } else {
            values.clear();
            _startedEmpty = true;
            Log::Error("settings store: cannot open " + _path.string() + " (" + error->reason +
                       "); changes will not be saved until it can be written");
        }
    } else {
        PrepareStatements();
        if (_db && walMode) StartCheckpointer();
    }
    if (!_startedEmpty && !_giveUp) OpenRecord(values, true);
    if (log.damage && _copiedAside)
        Log::Error("settings store: the log of " + _path.string() + " is damaged (" + *log.damage +
                   "); copied the store, its log and its index to " + _copiedAside->string() +
                   " and went on with what the store holds");
    if (wasEmpty)
        Log::Warning("settings store: " + _path.string() + " was 0 bytes" +
                     (log.committedFrames > 0 ? "; its log holds what was saved"
                                              : ", so nothing had been saved in it"));
}

void SqliteStoreFile::SetAsideAndOpenFresh(const std::string& reason, SettingsMap::Values& values) {
    _db.reset();
    const std::string head =
        "settings store: " + _path.string() + " is not a readable settings database (" + reason + ")";
    const StoreFiles& files = *_options.files;
    std::error_code ec;
    std::filesystem::path aside;
    if (_copiedAside) {
        // A damaged log already had everything copied aside, byte for byte, before SQLite read it.
        aside = *_copiedAside;
        ec = files.Remove(_path);
        for (const char* suffix : kCompanions)
            if (!ec) ec = files.Remove(WithSuffix(_path, suffix));
    } else {
        aside = FreeAsideName(files, _path, TimeStamp(_options.clock));
        ec = files.Rename(_path, aside);
        for (const char* suffix : kCompanions) {
            if (ec) break;
            const auto companion = WithSuffix(_path, suffix);
            if (Exists(files, companion)) ec = files.Rename(companion, WithSuffix(aside, suffix));
        }
    }
    if (ec) {
        // Opening fresh beside a file or log that is still in place could mix the two: stay in memory.
        Log::Error(head + " and could not be moved aside in full to " + aside.string() + " (" + ec.message() +
                   "); what was not moved stays as it was, and changes in this session will not be saved");
        _giveUp = true;
        return;
    }

    MakePrivate(files, _path);
    bool walMode = false;
    if (auto error = OpenDatabase(_path, files.SqliteVfs(), BusyTimeoutMs(), _options.exclusive, _db, values,
                                  walMode, _fresh, _generation)) {
        _db.reset();
        Log::Error(head + "; moved it to " + aside.string() +
                   ", but a fresh store cannot be opened either (" + error->reason +
                   "); changes in this session will not be saved");
        _giveUp = true;
        return;
    }
    Log::Error(head + "; moved it to " + aside.string() + " and started an empty store");
    PrepareStatements();
    if (_db && walMode) StartCheckpointer();
    if (!_giveUp) OpenRecord(values, true);
}

void SqliteStoreFile::PrepareStatements() {
    int rc = SQLITE_OK;
    sqlite3* h = _db.get();
    const auto prepare = [&](SqliteStatement& statement, std::string_view sql) {
        if (rc == SQLITE_OK) statement = Prepare(h, sql, rc);
    };
    prepare(_begin, "BEGIN IMMEDIATE");
    prepare(_commit, "COMMIT");
    prepare(_rollback, "ROLLBACK");
    prepare(_upsert,
            "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    prepare(_delete, "DELETE FROM settings WHERE key = ?1");
    if (rc != SQLITE_OK) {
        Log::Error("settings store: cannot prepare writes to " + _path.string() + " (" + sqlite3_errmsg(h) +
                   "); changes in this session will not be saved");
        for (SqliteStatement* statement : {&_begin, &_commit, &_rollback, &_upsert, &_delete})
            statement->reset();
        _db.reset();
        _giveUp = true;
    }
}

void SqliteStoreFile::StartCheckpointer() {
    if (!_options.backgroundCheckpoints) {
        sqlite3_wal_autocheckpoint(_db.get(), _options.checkpointPages);
        return;
    }
    int rc = SQLITE_OK;
    SqliteConnection own = OpenConnection(_path, _options.files->SqliteVfs(), SQLITE_OPEN_READWRITE,
                                          kCheckpointBusyTimeoutMs, rc);
    if (rc == SQLITE_OK) rc = sqlite3_exec(own.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Without the thread the log would only grow: let SQLite checkpoint on commit instead.
        Log::Warning("settings store: no background checkpoints (" + ErrorOf(own.get(), rc).reason +
                     "); checkpointing on commit");
        sqlite3_wal_autocheckpoint(_db.get(), _options.checkpointPages);
        return;
    }
    _checkpointer = std::make_unique<WalCheckpointer>(std::move(own), _options.checkpointPages,
                                                      _options.checkpointInterval);
    sqlite3_wal_hook(_db.get(), &WalCheckpointer::WalHook, _checkpointer.get());
}

int SqliteStoreFile::BackgroundCheckpoints() const {
    return _checkpointer ? _checkpointer->Checkpoints() : 0;
}

int SqliteStoreFile::BusyTimeoutMs() const {
    return static_cast<int>(_options.busyTimeout.count());
}

bool SqliteStoreFile::Write(const SettingsBatch& batch) {
    if (UsesRecord())
        for (const SettingChange& change : batch)
            TrackLight(change.key, change.erased ? nullptr : &change.value);
    if (_db && _unsaved.empty()) {
        // A slot follows only a database commit of this build, whose generation it is based on.
        if (_record && _generation > 0 && LightOnly(batch) &&
            _record->Write(_generation, _baseHash, _options.lightKeys, _light)) {
            _recordAhead = true;
            return Succeeded();
        }
        const bool committed = Transact([&] {
            bool ok = true;
            for (const SettingChange& change : batch)
                ok = ok && Put(change.key, change.erased ? nullptr : &change.value);
            return ok;
        });
        if (committed) return Succeeded();
        Keep(batch);
        Failed();
        return false;
    }
    Keep(batch);
    return Retry();
}

bool SqliteStoreFile::Retry() {
    if (_unsaved.empty()) return Saving();
    if (!_db && !Reopen()) return false;
    const bool committed = Transact([&] {
        bool ok = true;
        for (const auto& [key, value] : _unsaved) ok = ok && Put(key, value ? &*value : nullptr);
        return ok;
    });
    if (!committed) {
        Failed();
        return false;
    }
    _unsaved.clear();
    return Succeeded();
}

// One database transaction of the changes `putChanges` makes. Where the record holds newer light
// values they go in too, and the generation moves on: every slot written so far is stale from the
// moment it commits.
template <typename PutChanges>
bool SqliteStoreFile::Transact(PutChanges putChanges) {
    const bool bump = _record && (_recordAhead || _generation == 0);
    const std::uint64_t next = _generation >= std::numeric_limits<std::int32_t>::max() ? 1 : _generation + 1;
    bool ok = Begin() && putChanges();
    if (_recordAhead)
        for (const std::string& key : _options.lightKeys) {
            const auto it = _light.find(key);
            ok = ok && Put(key, it != _light.end() ? &it->second : nullptr);
        }
    if (ok && bump)
        ok = sqlite3_exec(_db.get(), ("PRAGMA user_version = " + std::to_string(next)).c_str(), nullptr,
                          nullptr, nullptr) == SQLITE_OK;
    if (!Finish(ok)) return false;
    if (bump) _generation = next;
    _recordAhead = false;
    if (_record) _baseHash = StampRecord::HashOf(_options.lightKeys, _light);
    return true;
}

bool SqliteStoreFile::UsesRecord() const {
    return !_options.lightKeys.empty() && !_options.exclusive;
}

bool SqliteStoreFile::IsLight(std::string_view key) const {
    return std::find(_options.lightKeys.begin(), _options.lightKeys.end(), key) != _options.lightKeys.end();
}

bool SqliteStoreFile::LightOnly(const SettingsBatch& batch) const {
    // An erased light key goes to the database, so a slot never has to undo a database's value.
    return !batch.Empty() && std::all_of(batch.begin(), batch.end(),
                                         [&](const SettingChange& c) { return !c.erased && IsLight(c.key); });
}

void SqliteStoreFile::TrackLight(std::string_view key, const SettingValue* value) {
    if (!IsLight(key)) return;
    if (value)
        _light.insert_or_assign(std::string(key), *value);
    else if (const auto it = _light.find(key); it != _light.end())
        _light.erase(it);
}

void SqliteStoreFile::OpenRecord(SettingsMap::Values& values, bool apply) {
    if (!UsesRecord()) return;
    const auto path = StampRecord::PathFor(_path);
    // No slot is based on a database this build has not committed to: one there is left over.
    if (_db && _generation == 0 && _options.files->KindOf(path) == StoreFiles::Kind::Regular)
        (void)_options.files->Remove(path);
    const StampRecord::Contents contents = StampRecord::Read(path, _generation, values);
    _baseHash = StampRecord::HashOf(_options.lightKeys, values);
    if (apply && contents.newest) {
        StampRecord::Apply(*contents.newest, values);
        _recordAhead = true;
    }
    if (apply)
        for (const std::string& key : _options.lightKeys)
            if (const auto it = values.find(key); it != values.end())
                _light.insert_or_assign(key, it->second);
    _record = std::make_unique<StampRecord>(path, contents);
}

void SqliteStoreFile::Keep(const SettingsBatch& batch) {
    for (const SettingChange& change : batch)
        _unsaved.insert_or_assign(change.key,
                                  change.erased ? std::nullopt : std::optional<SettingValue>(change.value));
}

bool SqliteStoreFile::Reopen() {
    const auto now = std::chrono::steady_clock::now();
    if (_giveUp || now - _lastReopen < _options.retryInterval) return false;
    _lastReopen = now;
    SettingsMap::Values found;
    bool walMode = false, created = false;
    std::uint64_t generation = 0;
    if (auto error = OpenDatabase(_path, _options.files->SqliteVfs(), BusyTimeoutMs(), _options.exclusive,
                                  _db, found, walMode, created, generation)) {
        _db.reset();
        _lastError = error->reason;
        return false;
    }
    if (_startedEmpty && !found.empty()) {
        // Progress this session never read: writing its changes over it would mix two games.
        _db.reset();
        _giveUp = true;
        Log::Error("settings store: " + _path.string() +
                   " can be opened now but holds progress that could not be read at start; it is left as "
                   "it is, and this session's changes will not be saved");
        return false;
    }
    _fresh = created;
    _readOnly = _startedEmpty = false;
    _generation = generation;
    PrepareStatements();
    if (_db && walMode) StartCheckpointer();
    // The session's own values stand; the record only needs a sequence past what is in it.
    if (_db && !_record) OpenRecord(found, false);
    return _db != nullptr;
}

void SqliteStoreFile::Failed() {
    if (_failing) return;
    // The changes stay pending and go out with the next write that succeeds.
    Log::Error("settings store: could not save to " + _path.string() + " (" + _lastError + "); will retry");
    _failing = true;
}

bool SqliteStoreFile::Succeeded() {
    if (_failing) Log::Info("settings store: saving to " + _path.string() + " works again");
    _failing = false;
    if (_fresh && _checkpointer) _checkpointer->CheckpointSoon();  // a first start's keys
    _fresh = false;
    return true;
}

bool SqliteStoreFile::Begin() {
    const int rc = sqlite3_step(_begin.get());
    sqlite3_reset(_begin.get());
    return rc == SQLITE_DONE;
}

bool SqliteStoreFile::Put(std::string_view key, const SettingValue* value) {
    sqlite3_stmt* statement = value ? _upsert.get() : _delete.get();
    int rc = BindText(statement, 1, key);
    if (value) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    if (rc == SQLITE_OK) rc = BindText(statement, 2, kIntType);
                    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 3, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    if (rc == SQLITE_OK) rc = BindText(statement, 2, kFloatType);
                    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 3, BitCast<std::uint32_t>(v));
                } else {
                    if (rc == SQLITE_OK) rc = BindText(statement, 2, kTextType);
                    if (rc == SQLITE_OK) rc = BindText(statement, 3, v);
                }
            },
            *value);
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool SqliteStoreFile::Finish(bool ok) {
    if (ok) {
        const int rc = sqlite3_step(_commit.get());
        sqlite3_reset(_commit.get());
        if (rc == SQLITE_DONE) return true;
    }
    // Keep the message of the failure for the log, not the one of the rollback.
    _lastError = sqlite3_errmsg(_db.get());
    if (!sqlite3_get_autocommit(_db.get())) {
        sqlite3_step(_rollback.get());
        sqlite3_reset(_rollback.get());
    }
    return false;
}

SettingsMap::Values SqliteStoreFile::ReadCommitted(const std::filesystem::path& path) {
    SettingsMap::Values values;
    int rc = SQLITE_OK;
    SqliteConnection db = OpenConnection(path, nullptr, SQLITE_OPEN_READWRITE, kReadBusyTimeoutMs, rc);
    if (rc != SQLITE_OK || LoadValues(db.get(), values) != SQLITE_OK) return values;
    const auto record = StampRecord::Read(StampRecord::PathFor(path), Generation(db.get()), values);
    if (record.newest) StampRecord::Apply(*record.newest, values);
    return values;
}

}  // namespace purrlens
