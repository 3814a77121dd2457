// The store fuzz target's files in memory, held to the disk they stand in for: the same store on
// the same files must read, write, set aside and say the same as on a real folder, and SQLite's
// locks and shared memory must keep connections apart as POSIX ones do.
#include "memory_store_files.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../support/temp_dir.hpp"
#include "engine/log.hpp"
#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "store/sqlite_settings_store.hpp"

namespace purrlens {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVfs = "purrlens-test-memory";

class Connection final {
public:
    Connection(const fs::path& path, const char* vfs) {
        sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    }
    ~Connection() { sqlite3_close_v2(_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int Exec(const std::string& sql) { return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr); }
    // The first column of the first row, as text; the error message when the query fails.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(_db);
        std::string text = "no row";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            text = column ? column : "NULL";
        } else if (sqlite3_errcode(_db) != SQLITE_DONE)
            text = sqlite3_errmsg(_db);
        sqlite3_finalize(statement);
        return text;
    }
    void KeepLogAtClose() { sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

private:
    sqlite3* _db = nullptr;
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A store's files as another run left them; a file left out is not there.
struct Layout {
    std::optional<std::string> main, wal, shm;
};

// A store as a kill leaves it: "old" checkpointed into the main file, then "new0".."new2" only in
// the log, with the log's index beside it. Made on disk, as SQLite's own file system writes them.
Layout LiveLog(const fs::path& scratch) {
    {
        Connection db(scratch, nullptr);
        db.Exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0");
        db.Exec(
            "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID");
        db.Exec("INSERT INTO settings VALUES ('old', 'int', 1); PRAGMA wal_checkpoint(PASSIVE)");
        for (int i = 0; i < 3; ++i)
            db.Exec("INSERT INTO settings VALUES ('new" + std::to_string(i) + "', 'int', " +
                    std::to_string(10 + i) + ")");
        db.KeepLogAtClose();
    }
    return {ReadBytes(scratch), ReadBytes(scratch.string() + "-wal"), ReadBytes(scratch.string() + "-shm")};
}

std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

struct Case {
    const char* name;
    Layout (*make)(const fs::path& scratch);
};

const Case kCases[] = {
    {"nothing yet", [](const fs::path&) { return Layout{}; }},
    {"zero bytes",
     [](const fs::path&) {
         return Layout{std::string(), {}, {}};
     }},
    {"garbage beside an old log",
     [](const fs::path&) {
         return Layout{std::string(5000, 'Z'), "old log", {}};
     }},
    {"a live log", &LiveLog},
    {"a live log cut after its first frame",  // fewer transactions than its index counts
     [](const fs::path& scratch) {
         Layout layout = LiveLog(scratch);
         layout.wal = layout.wal->substr(0, 32 + 24 + BigEndianAt(*layout.wal, 8));
         return layout;
     }},
    {"a live log with its header overwritten",
     [](const fs::path& scratch) {
         Layout layout = LiveLog(scratch);
         layout.wal->replace(0, 32, 32, 'X');
         return layout;
     }},
    {"a live log without its index",
     [](const fs::path& scratch) {
         Layout layout = LiveLog(scratch);
         layout.shm.reset();
         return layout;
     }},
};

void PrintTo(const Case& layout, std::ostream* out) {
    *out << layout.name;
}

// The files a store runs on: a real folder, or the same names in memory.
class World {
public:
    virtual ~World() = default;
    virtual const StoreFiles& Files() const = 0;
    virtual void Plant(const fs::path& path, const std::string& bytes) = 0;
    virtual std::map<std::string, std::uintmax_t> Sizes() const = 0;  // by name in the folder
    virtual std::string Read(const fs::path& path) const = 0;
};

class Disk final : public World {
public:
    explicit Disk(fs::path folder) : _folder(std::move(folder)) {}
    const StoreFiles& Files() const override { return PosixStoreFiles(); }
    void Plant(const fs::path& path, const std::string& bytes) override { WriteBytes(path, bytes); }
    std::map<std::string, std::uintmax_t> Sizes() const override {
        std::map<std::string, std::uintmax_t> sizes;
        for (const auto& entry : fs::directory_iterator(_folder))
            sizes[entry.path().filename().string()] = entry.file_size();
        return sizes;
    }
    std::string Read(const fs::path& path) const override { return ReadBytes(path); }

private:
    fs::path _folder;
};

class Memory final : public World {
public:
    const StoreFiles& Files() const override { return _files; }
    void Plant(const fs::path& path, const std::string& bytes) override { _files.Write(path, bytes); }
    std::map<std::string, std::uintmax_t> Sizes() const override {
        std::map<std::string, std::uintmax_t> sizes;
        for (const auto& name : _files.Names())
            sizes[fs::path(name).filename().string()] = *_files.Size(name);
        return sizes;
    }
    std::string Read(const fs::path& path) const override { return _files.Read(path).value_or("(none)"); }

private:
    fuzz::MemoryStoreFiles _files{kVfs};
};

// What a store made of a layout: the values of two sessions, the files left, the bytes of those
// set aside and the lines it said.
struct Outcome {
    std::vector<std::map<std::string, int>> sessions;
    std::map<std::string, std::uintmax_t> sizes;
    std::map<std::string, std::string> setAside;
    std::vector<std::string> lines;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    for (const auto& session : outcome.sessions) {
        *out << "\n  values:";
        for (const auto& [key, value] : session) *out << " " << key << "=" << value;
    }
    *out << "\n  files:";
    for (const auto& [name, size] : outcome.sizes) *out << " " << name << " (" << size << ")";
    for (const auto& line : outcome.lines) *out << "\n  " << line;
}

Outcome RunStore(World& world, const fs::path& path, const Layout& layout) {
    const std::pair<const char*, const std::optional<std::string>*> planted[] = {
        {"", &layout.main}, {"-wal", &layout.wal}, {"-shm", &layout.shm}};
    for (const auto& [suffix, bytes] : planted)
        if (*bytes) world.Plant(path.string() + suffix, **bytes);
    Log::ClearRecent();
    const ManualWallClock clock(*ToTicks({2026, 3, 1, 10, 0, 0}));
    const SqliteSettingsStore::Options options{
        .mode = SqliteSettingsStore::Mode::NoThreads, .clock = &clock, .files = &world.Files()};
    Outcome outcome;
    for (int session = 1; session <= 2; ++session) {
        SqliteSettingsStore store(path, options);
        auto& values = outcome.sessions.emplace_back();
        for (const char* key : {"old", "new0", "new1", "new2", "fresh"})
            if (store.HasKey(key)) values[key] = store.GetInt(key, -1);
        store.SetInt("fresh", session);
    }
    outcome.sizes = world.Sizes();
    for (const auto& [name, size] : outcome.sizes)
        if (name.find(".corrupt-") != std::string::npos)
            outcome.setAside[name] = world.Read(path.parent_path() / name);
    for (const std::string& line : Log::Recent())
        if (line.find("settings store") != std::string::npos) outcome.lines.push_back(line);
    return outcome;
}

class MemoryStoreFilesCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(MemoryStoreFilesCaseTest, TheStoreDoesInMemoryWhatItDoesOnDisk) {
    const test::TempDir scratch, folder;
    const fs::path path = folder / "settings.db";
    const Layout layout = GetParam().make(scratch / "made.db");
    Disk disk(folder.path());
    Memory memory;
    const Outcome onDisk = RunStore(disk, path, layout);
    const Outcome inMemory = RunStore(memory, path, layout);
    EXPECT_EQ(inMemory, onDisk);
    // The second session reads what the first saved.
    ASSERT_EQ(onDisk.sessions.size(), 2u);
    EXPECT_EQ(onDisk.sessions[1].at("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MemoryStoreFilesCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

class MemoryStoreFilesTest : public ::testing::Test {
protected:
    fuzz::MemoryStoreFiles files{kVfs};
    const fs::path path = "/memory/settings.db";
    const fs::path wal = "/memory/settings.db-wal";
};

TEST_F(MemoryStoreFilesTest, ConnectionsShareTheLogThroughItsIndexAndItsLocks) {
    Connection a(path, kVfs), b(path, kVfs);
    ASSERT_EQ(a.Text("PRAGMA journal_mode=WAL"), "wal");
    ASSERT_EQ(a.Exec("CREATE TABLE t (x); INSERT INTO t VALUES (1)"), SQLITE_OK);
    EXPECT_EQ(b.Text("SELECT count(*) FROM t"), "1");

    // A reader keeps its snapshot while the other writes, and keeps a full checkpoint from ending.
    ASSERT_EQ(b.Exec("BEGIN"), SQLITE_OK);
    EXPECT_EQ(b.Text("SELECT count(*) FROM t"), "1");
    ASSERT_EQ(a.Exec("INSERT INTO t VALUES (2)"), SQLITE_OK);
    EXPECT_EQ(b.Text("SELECT count(*) FROM t"), "1");
    EXPECT_EQ(a.Exec("PRAGMA wal_checkpoint(TRUNCATE)"), SQLITE_OK);
    EXPECT_EQ(a.Text("PRAGMA wal_checkpoint(TRUNCATE)"), "1");  // busy
    ASSERT_EQ(b.Exec("COMMIT"), SQLITE_OK);
    EXPECT_EQ(b.Text("SELECT count(*) FROM t"), "2");

    // One writer at a time.
    ASSERT_EQ(a.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    EXPECT_EQ(b.Exec("BEGIN IMMEDIATE"), SQLITE_BUSY);
    ASSERT_EQ(a.Exec("COMMIT"), SQLITE_OK);
    EXPECT_EQ(b.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    ASSERT_EQ(b.Exec("ROLLBACK"), SQLITE_OK);

    // Once no reader is left the checkpoint ends and truncates the log.
    EXPECT_GT(files.Size(wal), 0u);
    EXPECT_EQ(a.Text("PRAGMA wal_checkpoint(TRUNCATE)"), "0");
    EXPECT_EQ(files.Size(wal), 0u);
    EXPECT_EQ(b.Text("SELECT sum(x) FROM t"), "3");
}

TEST_F(MemoryStoreFilesTest, ARollbackJournalWriterWaitsForReadersAndRemovesItsJournal) {
    Connection a(path, kVfs), b(path, kVfs);
    ASSERT_EQ(a.Exec("CREATE TABLE t (x)"), SQLITE_OK);
    ASSERT_EQ(b.Exec("BEGIN"), SQLITE_OK);
    ASSERT_EQ(b.Text("SELECT count(*) FROM t"), "0");
    EXPECT_EQ(a.Exec("INSERT INTO t VALUES (1)"), SQLITE_BUSY);
    ASSERT_EQ(b.Exec("COMMIT"), SQLITE_OK);
    ASSERT_EQ(a.Exec("INSERT INTO t VALUES (1)"), SQLITE_OK);
    EXPECT_EQ(b.Text("SELECT count(*) FROM t"), "1");
    EXPECT_EQ(files.KindOf(path.string() + "-journal"), StoreFiles::Kind::None);
}

TEST_F(MemoryStoreFilesTest, AFileRemovedOrRenamedWhileOpenStaysWithItsConnection) {
    Connection a(path, kVfs);
    ASSERT_EQ(a.Exec("CREATE TABLE t (x); INSERT INTO t VALUES (7)"), SQLITE_OK);
    const fs::path aside = "/memory/aside.db";
    ASSERT_FALSE(files.Rename(path, aside));
    EXPECT_EQ(a.Text("SELECT x FROM t"), "7");
    EXPECT_EQ(files.KindOf(path), StoreFiles::Kind::None);
    ASSERT_FALSE(files.Remove(aside));
    EXPECT_EQ(a.Text("SELECT x FROM t"), "7");
    EXPECT_EQ(files.Names(), std::vector<std::string>{});

    // The name is free: a new connection makes a new, empty database there.
    Connection b(path, kVfs);
    EXPECT_EQ(b.Text("SELECT count(*) FROM sqlite_schema"), "0");
    EXPECT_EQ(a.Text("SELECT x FROM t"), "7");
}

}  // namespace
}  // namespace purrlens
