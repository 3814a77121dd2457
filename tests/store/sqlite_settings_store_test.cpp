/*
 * Exercises the settings store that keeps typed values in an SQLite database, with real files,
 * forked processes and disk limits. Changes are visible to reads at once, gather in memory, and
 * reach the disk on a commit, which may be written by the store's own thread; Flush waits for
 * that. Commits touching only light keys go to a small record beside the database. The tests look
 * at the result from outside, through separate connections, raw file bytes and log lines, and
 * cover damaged files, failing writes and kills at random moments.
 */
#include "store/sqlite_settings_store.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <thread>
#include <variant>
#include <vector>

#include "../support/file_size_limit.hpp"
#include "../support/read_only_folder.hpp"
#include "../support/temp_dir.hpp"
#include "engine/log.hpp"
#include "engine/wall_clock.hpp"

namespace purrlens {
namespace {

namespace fs = std::filesystem;

// Reads the whole file unaltered. A file that cannot be opened reads as empty, so a comparison
// with non-empty bytes also proves that the file is there.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates the file and fills it anew. The temporary stream closes at the end of the statement,
// so the bytes can be read by the time this returns.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A plain connection beside the store, as another process would have.
class RawDb final {
public:
    // Creates the file when it is missing, which lets the bad-file cases build a foreign database
    // from nothing.
    explicit RawDb(const fs::path& path) {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
    }
    ~RawDb() { sqlite3_close_v2(_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Hands back SQLite's result code without asserting, so a test can insist on SQLITE_OK where
    // the statement matters.
    int Exec(const std::string& sql) { return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr); }
    // Gives the first column of the first row as text, so the integer 5 reads as "5". A failed
    // statement or an empty result gives "<error>" and a NULL gives "<null>", which keeps both
    // apart from an empty string.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result = "<error>";
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* _db = nullptr;
};

// Floats are compared by their bits, since == treats -0.0f and 0.0f as equal and a NaN as
// different from itself.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Counts recent log lines holding the text. A line holding it twice counts once, so the result is
// the number of messages.
int CountLines(std::string_view needle) {
    int count = 0;
    for (const auto& line : Log::Recent()) count += line.find(needle) != std::string::npos;
    return count;
}

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so lines from an earlier test would spoil the
    // counts.
    SqliteSettingsStoreTest() { Log::ClearRecent(); }

    test::TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    fs::path path = dir / "settings.db";
};

TEST_F(SqliteSettingsStoreTest, ValuesRoundTripExactlyAcrossReopen) {
    const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    // These values break storage that goes through decimal text or ordinary comparison: the sign
    // of zero, the smallest denormal, the infinities, and NaNs whose payload bits must survive.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       -123.456f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       -std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7fc01234u),   // NaN with a payload
                                       std::bit_cast<float>(0xffffffffu)};  // negative NaN, all bits set
    // Quotes and SQL fragments would break statements put together from strings. The explicit
    // length 10 keeps the embedded zero byte: three letters, the zero and six more letters.
    const std::vector<std::string> texts = {"",
                                            "plain",
                                            "Кот 🐱 ñ",
                                            "it's \"quoted\"",
                                            "x'); DROP TABLE settings; --",
                                            std::string("nul\0inside", 10),
                                            std::string(100'000, 'z'),
                                            "True"};
    {
        SqliteSettingsStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i)
            store.SetFloat("float" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < texts.size(); ++i) store.SetString("text" + std::to_string(i), texts[i]);
        store.SetString("key with 'quote' and \"; DROP TABLE settings; --", "k");
        store.Commit();
    }
    SqliteSettingsStore store(path);
    // The default 42 is not among the stored values, so a missing key cannot pass as a correct
    // read. The float and text loops work the same way.
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store.GetInt("int" + std::to_string(i), 42), ints[i]) << i;
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(Bits(store.GetFloat("float" + std::to_string(i), 42.0f)), Bits(floats[i])) << i;
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(store.GetString("text" + std::to_string(i), "default"), texts[i]) << i;
    EXPECT_EQ(store.GetString("key with 'quote' and \"; DROP TABLE settings; --"), "k");
    // Opening, saving, closing and reopening without trouble must leave no message from the store.
    EXPECT_EQ(CountLines("settings store"), 0);
}

TEST_F(SqliteSettingsStoreTest, WrongTypeReadsGiveTheDefaultAfterReopen) {
    {
        SqliteSettingsStore store(path);
        store.SetInt("i", 5);
        store.SetFloat("f", 1.0f);  // bit pattern 0x3f800000 must not read back as an int
        store.SetString("s", "7");
        store.SetInt("retyped", 1);
        store.Commit();
        // Changes the type after the commit, so the reopened row must carry both the new type and
        // the new value.
        store.SetString("retyped", "now text");
    }  // closing commits the last change
    SqliteSettingsStore store(path);
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("retyped", -1), -1);
    EXPECT_EQ(store.GetString("retyped"), "now text");
}

TEST_F(SqliteSettingsStoreTest, DeletesAndKeyPresenceSurviveReopen) {
    {
        SqliteSettingsStore store(path);
        store.SetInt("kept", 1);
        store.SetInt("deleted later", 2);
        // The key is set and removed before any commit, so it must leave no trace on disk.
        store.SetInt("set and deleted in one frame", 3);
        store.DeleteKey("set and deleted in one frame");
        store.Commit();
        store.DeleteKey("deleted later");
        store.DeleteKey("never there");
        store.Commit();
        store.SetInt("deleted then set again", 1);
        store.Commit();
        // A delete followed by a set of the same key in one batch must end as the set, so the
        // later change has to win.
        store.DeleteKey("deleted then set again");
        store.SetInt("deleted then set again", 4);
        store.Commit();
    }
    const auto onDisk = SqliteSettingsStore::ReadCommitted(path);
    // The two keys left are "kept" and "deleted then set again".
    EXPECT_EQ(onDisk.size(), 2u);
    SqliteSettingsStore store(path);
    EXPECT_TRUE(store.HasKey("kept"));
    EXPECT_FALSE(store.HasKey("deleted later"));
    EXPECT_FALSE(store.HasKey("set and deleted in one frame"));
    EXPECT_FALSE(store.HasKey("never there"));
    EXPECT_EQ(store.GetInt("deleted then set again"), 4);
}

TEST_F(SqliteSettingsStoreTest, ChangesReachTheDiskOnlyOnCommitAndAnEmptyCommitWritesNothing) {
    SqliteSettingsStore store(path);
    store.SetInt("a", 1);
    store.SetString("b", "two");
    EXPECT_EQ(store.GetInt("a"), 1);  // reads see the change at once
    // Read through the file and not the store, so changes that are still in memory do not show.
    EXPECT_TRUE(SqliteSettingsStore::ReadCommitted(path).empty());

    store.Flush();
    auto onDisk = SqliteSettingsStore::ReadCommitted(path);
    EXPECT_EQ(std::get<int>(onDisk.at("a")), 1);
    EXPECT_EQ(std::get<std::string>(onDisk.at("b")), "two");

    RawDb other(path);
    // SQLite changes this number for a connection when another connection commits. Both readings
    // must therefore come from the same open connection for a comparison to mean anything.
    const std::string before = other.Text("PRAGMA data_version");
    store.Commit();
    store.Commit();
    EXPECT_EQ(other.Text("PRAGMA data_version"), before);  // no transaction happened
    store.SetInt("a", 2);
    store.Flush();
    // Proves that the measure works: a real commit does move the number that the empty commits
    // left alone.
    EXPECT_NE(other.Text("PRAGMA data_version"), before);
}

TEST_F(SqliteSettingsStoreTest, AFailedCommitKeepsItsChangesForTheNextOne) {
    // A short busy time-out makes the blocked commits below give up quickly.
    SqliteSettingsStore store(path, {.busyTimeout = std::chrono::milliseconds(20)});
    store.SetInt("a", 1);
    store.Flush();

    RawDb other(path);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock
    // Two changes to one key wait in the failed batch. The delete is the later one, so "a" must be
    // gone once the batch is finally written.
    store.SetInt("a", 2);
    store.DeleteKey("a");
    store.SetString("b", "pending");
    store.Flush();
    EXPECT_FALSE(store.Saving());
    store.SetInt("d", 4);
    store.Flush();
    EXPECT_EQ(CountLines("could not save"), 1);  // logged once, not every frame
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);

    // A new change after the lock is released. Its commit must bring the failed ones along, so "b"
    // and the deletion of "a" arrive together with "c".
    store.SetInt("c", 3);
    store.Flush();
    EXPECT_TRUE(store.Saving());
    const auto onDisk = SqliteSettingsStore::ReadCommitted(path);
    EXPECT_EQ(onDisk.count("a"), 0u);
    EXPECT_EQ(std::get<std::string>(onDisk.at("b")), "pending");
    EXPECT_EQ(std::get<int>(onDisk.at("c")), 3);
    // Recovery is logged as well, so the log shows when the trouble ended.
    EXPECT_TRUE(Log::LastContaining("works again").has_value());
}

TEST_F(SqliteSettingsStoreTest, ASynchronousStoreCallsItsHookAfterEachSavedCommitOnly) {
    // The hook adds the value of "a" that it reads from disk, so the total shows both how often it
    // ran and what it saw: 1 after the first commit, then 1 + 10 = 11 after the one that recovers.
    int saved = 0;
    SqliteSettingsStore store(
        path, {.mode = SqliteSettingsStore::Mode::NoThreads,
               .afterCommit =
                   [&] {
                       // The hook may mirror the file: what it reads is complete.
                       saved += std::get<int>(SqliteSettingsStore::ReadCommitted(path).at("a"));
                   },
               .busyTimeout = std::chrono::milliseconds(20)});
    store.SetInt("a", 1);
    store.Commit();  // written before Commit returns: no Flush needed
    EXPECT_EQ(saved, 1);
    store.Commit();  // nothing changed, no transaction
    EXPECT_EQ(saved, 1);
    {
        RawDb other(path);
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        store.SetInt("a", 10);
        store.Commit();  // fails: no hook
        EXPECT_EQ(saved, 1);
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    }
    // Zero is set on another key, so the 10 added next can only come from the earlier failed
    // change to "a".
    store.SetInt("b", 0);
    store.Commit();  // carries the failed change along
    EXPECT_EQ(saved, 11);
}

TEST_F(SqliteSettingsStoreTest, BrokenRowsBecomeAbsentWithOneLineEach) {
    { SqliteSettingsStore create(path); }
    {
        RawDb raw(path);
        // Rows hold key, type and value, and a float is kept as the integer of its 32 bits.
        // 4294967296 is 2 to the power 32, one past the largest such pattern, so it is refused for
        // both number types, as are -1 and 1.5 for a float.
        ASSERT_EQ(raw.Exec("INSERT INTO settings VALUES ('good', 'int', 12),"
                           " ('unknown', 'double', 1.5),"
                           " ('int as text', 'int', 'twelve'),"
                           " ('int too big', 'int', 4294967296),"
                           " ('float too big', 'float', 4294967296),"
                           " ('float negative', 'float', -1),"
                           " ('float real', 'float', 1.5),"
                           " ('text null', 'text', NULL),"
                           " ('text blob', 'text', x'00ff'),"
                           " ('no type', 5, 1)"),
                  SQLITE_OK);
    }
    Log::ClearRecent();
    SqliteSettingsStore store(path);
    EXPECT_EQ(store.GetInt("good"), 12);
    for (const char* key : {"unknown", "int as text", "int too big", "float too big", "float negative",
                            "float real", "text null", "text blob", "no type"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        // The key is searched for together with its quotes, so a key that is part of another
        // message does not count.
        EXPECT_EQ(CountLines(std::string("\"") + key + "\""), 1) << key;
    }
    // Bad rows cost only themselves: the database stays in use and is not set aside.
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("unknown", 3);  // a broken row is replaced by the next write of its key
    store.Flush();
    EXPECT_EQ(std::get<int>(SqliteSettingsStore::ReadCommitted(path).at("unknown")), 3);
}

// A file that is there but is not a settings database.
struct BadFile {
    const char* name;
    // Returns the bytes of the bad file. The scratch path is for cases that first build a real
    // database and then cut it or take it whole.
    std::string (*make)(const fs::path& scratch);
};

// Bytes of a genuine settings database. The inner block closes the store before the file is read,
// because only closing brings everything from the log into the main file. The values alone take
// 500 * 200 = 100,000 bytes, so the cut at 20,000 bytes falls inside the data.
std::string RealDbBytes(const fs::path& scratch) {
    {
        SqliteSettingsStore store(scratch);
        for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    return ReadBytes(scratch);
}

// The list runs from noise to well-formed databases. The last two open without error in SQLite and
// fail only on their tables, so checking the header is not enough. SQLite's file header is 100
// bytes long, so the cut at 120 keeps it and almost nothing else.
const BadFile kBadFiles[] = {
    {"garbage",
     [](const fs::path&) {
         // A fixed seed gives the same garbage on each run.
         std::mt19937 rng(7);
         std::string bytes(5000, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         return bytes;
     }},
    {"zero-filled", [](const fs::path&) { return std::string(8192, '\0'); }},
    {"truncated", [](const fs::path& scratch) { return RealDbBytes(scratch).substr(0, 20'000); }},
    {"cut after the header", [](const fs::path& scratch) { return RealDbBytes(scratch).substr(0, 120); }},
    {"text file", [](const fs::path&) { return std::string("{\"energy\": 100}\n"); }},
    {"another program's database",
     [](const fs::path& scratch) {
         {
             // The temporary connection closes at the end of this statement, before the file's
             // bytes are read.
             RawDb(scratch).Exec(
                 "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES (1, 'x')");
         }
         return ReadBytes(scratch);
     }},
    {"settings table with other columns",
     [](const fs::path& scratch) {
         { RawDb(scratch).Exec("CREATE TABLE settings (name TEXT, data BLOB)"); }
         return ReadBytes(scratch);
     }},
};

class SqliteSettingsStoreBadFileTest : public SqliteSettingsStoreTest,
                                       public ::testing::WithParamInterface<BadFile> {};

// Runs once per bad file. The file and the log beside it must be moved away byte for byte under a
// dated name, and a new store must work in their place.
TEST_P(SqliteSettingsStoreBadFileTest, IsSetAsideIntactAndAFreshStoreWorks) {
    const std::string bytes = GetParam().make(dir / "scratch.db");
    WriteBytes(path, bytes);
    // A leftover log must move along with its database. Left under the live name, it would lie
    // beside a fresh database that it does not belong to.
    WriteBytes(dir / "settings.db-wal", "old log");
    // Some makers run a store of their own on the scratch file, so the log is cleared after them.
    Log::ClearRecent();

    ManualWallClock clock(*ToTicks({2024, 3, 5, 7, 15, 9}));
    // The name comes from the clock: 5 March 2024, 07:15:09 becomes 20240305-071509.
    const fs::path aside = dir / "settings.db.corrupt-20240305-071509";
    {
        SqliteSettingsStore store(path, {.clock = &clock});
        EXPECT_TRUE(store.IsPersistent());
        // "key1" was in the database that the truncated cases were cut from, so nothing is
        // salvaged from a bad file.
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("fresh", 1);
    }
    EXPECT_EQ(ReadBytes(aside), bytes);
    EXPECT_EQ(ReadBytes(dir / "settings.db.corrupt-20240305-071509-wal"), "old log");
    ASSERT_EQ(CountLines("settings store"), 1);
    const auto line = Log::LastContaining("settings store");
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // "error: " prefix.
    EXPECT_EQ(line->rfind("error: ", 0), 0u) << *line;
    EXPECT_NE(line->find(aside.string()), std::string::npos) << *line;

    EXPECT_EQ(RawDb(path).Text("PRAGMA integrity_check"), "ok");
    SqliteSettingsStore reopened(path, {.clock = &clock});
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    // Still the one line from the first opening: the reopened store found nothing to report.
    EXPECT_EQ(CountLines("settings store"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteSettingsStoreBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so "text
                             // file" becomes "text_file".
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(SqliteSettingsStoreTest, ASecondBadFileInTheSameSecondDoesNotOverwriteTheFirst) {
    // Both openings read the same second, so the dated name is already taken when the second bad
    // file has to be moved. The "-2" ending keeps the first copy from being overwritten.
    ManualWallClock clock(*ToTicks({2030, 12, 31, 23, 59, 59}));
    WriteBytes(path, std::string(4096, '\0'));
    { SqliteSettingsStore store(path, {.clock = &clock}); }
    // Replaces the working database that the store above has just made with a second bad file,
    // filled with another byte so the two copies can be told apart.
    WriteBytes(path, std::string(4096, '\x01'));
    { SqliteSettingsStore store(path, {.clock = &clock}); }
    EXPECT_EQ(ReadBytes(dir / "settings.db.corrupt-20301231-235959"), std::string(4096, '\0'));
    EXPECT_EQ(ReadBytes(dir / "settings.db.corrupt-20301231-235959-2"), std::string(4096, '\x01'));
}

TEST_F(SqliteSettingsStoreTest, AnUnopenablePathLeavesItAloneAndKeepsWorkingInMemory) {
    // The folder is not empty, so removing or replacing it would lose something. The store must
    // fall back to memory instead.
    fs::create_directories(path / "inside");  // a folder where the file should be
    {
        SqliteSettingsStore store(path);
        EXPECT_FALSE(store.IsPersistent());
        store.SetInt("a", 1);
        store.Commit();
        EXPECT_EQ(store.GetInt("a"), 1);
    }
    EXPECT_TRUE(fs::is_directory(path / "inside"));
    EXPECT_EQ(CountLines("cannot open"), 1);
}

TEST_F(SqliteSettingsStoreTest, CreatesAMissingDataFolder) {
    const fs::path nested = dir / "a" / "b" / "settings.db";
    { SqliteSettingsStore(nested).SetInt("x", 1); }
    // Both stores are temporaries. The first closes at the end of its statement and so commits,
    // which is why this one can read the value.
    EXPECT_EQ(SqliteSettingsStore(nested).GetInt("x"), 1);
}

// Waits for the store's thread to reach the given number of checkpoints. On a time-out the fatal
// assertion ends only this helper, and the calling test is marked as failed but goes on.
void WaitForCheckpoints(const SqliteSettingsStore& store, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (store.BackgroundCheckpoints() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(store.BackgroundCheckpoints(), count);
}

// A store left as a kill leaves it: "old" checkpointed into the main file, then three
// transactions ("new0".."new2") only in the log, with its index (-shm) beside it.
void LeaveALiveLog(const fs::path& path) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The page limit and the one-hour interval are out of reach, so the only checkpoint is the
        // one a fresh store makes for its first keys. Whatever is written after it stays in the
        // log.
        SqliteSettingsStore store(
            path, {.checkpointPages = 1'000'000, .checkpointInterval = std::chrono::hours(1)});
        store.SetInt("old", 1);
        store.Flush();
        // Polls for at most 200 * 10 ms = 2 seconds. "old" must be in the main file before the
        // next keys are written, or losing the log would lose it too.
        for (int i = 0; i < 200 && store.BackgroundCheckpoints() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (int i = 0; i < 3; ++i) {
            store.SetString("new" + std::to_string(i), std::string(100, 'n'));
            store.Flush();
        }
        // Leaves without running destructors, so the store is not closed and its log is not folded
        // into the main file. The exit code tells the parent whether exactly one checkpoint ran.
        _exit(store.BackgroundCheckpoints() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Decodes four bytes with the most significant first, so 00 00 10 00 gives 4096. The cast to
// unsigned char stops bytes of 0x80 and above from being sign-extended into the higher bits.
std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

struct LogDamage {
    const char* name;
    std::string (*damage)(std::string wal);
};

// SQLite's log is a 32-byte header followed by frames, each a 24-byte frame header and one page.
// Offset 32 + 24 + 100 is therefore byte 100 of the first page. The page size stands at offset 8
// of the log header, so with 4096-byte pages the last case keeps 32 + 24 + 4096 = 4152 bytes,
// exactly one frame.
const LogDamage kLogDamages[] = {
    {"cut inside its header", [](std::string wal) { return wal.substr(0, 20); }},
    {"header overwritten", [](std::string wal) { return wal.replace(0, 32, 32, 'X'); }},
    {"first frame's page flipped",  // later frames of the same log follow the break
     [](std::string wal) {
         wal[32 + 24 + 100] = static_cast<char>(~wal[32 + 24 + 100]);
         return wal;
     }},
    {"cut after its first frame",  // fewer transactions than its index counts
     [](std::string wal) { return wal.substr(0, 32 + 24 + BigEndianAt(wal, 8)); }},
};

class SqliteSettingsStoreLogDamageTest : public SqliteSettingsStoreTest,
                                         public ::testing::WithParamInterface<LogDamage> {};

// Unlike a bad database, a damaged log does not cost the main file. All three files are copied
// aside, one error line says so, and the store goes on with what the last checkpoint had put in
// the main file.
TEST_P(SqliteSettingsStoreLogDamageTest, IsCopiedAsideWithOneLineAndTheMainFileCarriesOn) {
    LeaveALiveLog(path);
    const fs::path wal = dir / "settings.db-wal", shm = dir / "settings.db-shm";
    // More than the header's 32 bytes, so there are frames to damage.
    ASSERT_GT(fs::file_size(wal), 32u);
    ASSERT_TRUE(fs::exists(shm));
    WriteBytes(wal, GetParam().damage(ReadBytes(wal)));
    // Read after the damage is done, because the copies must show the files as the store finds
    // them.
    const std::string mainBytes = ReadBytes(path), walBytes = ReadBytes(wal), shmBytes = ReadBytes(shm);
    Log::ClearRecent();

    ManualWallClock clock(*ToTicks({2025, 11, 2, 8, 4, 5}));
    const std::string aside = (dir / "settings.db.corrupt-20251102-080405").string();
    {
        SqliteSettingsStore store(path, {.clock = &clock});
        // "old" was checkpointed before the damage, so it has to be readable whatever happened to
        // the log.
        EXPECT_EQ(store.GetInt("old"), 1);
        store.SetInt("after", 2);
    }
    EXPECT_EQ(ReadBytes(aside), mainBytes);
    EXPECT_EQ(ReadBytes(aside + "-wal"), walBytes);
    EXPECT_EQ(ReadBytes(aside + "-shm"), shmBytes);
    ASSERT_EQ(CountLines("settings store"), 1);
    const auto line = Log::LastContaining("settings store");
    EXPECT_EQ(line->rfind("error: ", 0), 0u) << *line;
    EXPECT_NE(line->find("log of " + path.string() + " is damaged"), std::string::npos) << *line;
    EXPECT_NE(line->find(aside), std::string::npos) << *line;

    Log::ClearRecent();
    // The first opening must have dealt with the damaged log for good, so this one finds both
    // values and logs nothing.
    SqliteSettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("old"), 1);
    EXPECT_EQ(reopened.GetInt("after"), 2);
    EXPECT_EQ(CountLines("settings store"), 0);
}

INSTANTIATE_TEST_SUITE_P(Damage, SqliteSettingsStoreLogDamageTest, ::testing::ValuesIn(kLogDamages),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(SqliteSettingsStoreTest, AnUndamagedLiveLogIsReadWithoutALine) {
    // The same leftovers as in the damage cases but untouched: a log from a killed session is
    // normal and must be replayed without a message.
    LeaveALiveLog(path);
    Log::ClearRecent();
    SqliteSettingsStore store(path);
    EXPECT_EQ(store.GetInt("old"), 1);
    EXPECT_EQ(store.GetString("new2"), std::string(100, 'n'));
    EXPECT_EQ(CountLines("settings store"), 0);
}

TEST_F(SqliteSettingsStoreTest, AZeroByteFileIsSaidAndThenUsed) {
    WriteBytes(path, "");
    {
        SqliteSettingsStore store(path);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("a", 1);
    }
    // Both counts are 1, so the message about 0 bytes is the only thing the store says. The empty
    // file is used where it is.
    EXPECT_EQ(CountLines("settings store"), 1);
    EXPECT_EQ(CountLines("was 0 bytes"), 1);
    EXPECT_EQ(SqliteSettingsStore(path).GetInt("a"), 1);
}

TEST_F(SqliteSettingsStoreTest, TheStoreAndItsCompanionsAreTheOwnersAlone) {
    WriteBytes(path, "");
    fs::permissions(path, fs::perms::all);  // left open by an older build
    // Checkpoints are kept out of the way and the store stays open, so the log and its index are
    // there to be inspected.
    SqliteSettingsStore store(path,
                              {.checkpointPages = 1'000'000, .checkpointInterval = std::chrono::hours(1)});
    store.SetInt("a", 1);
    store.Flush();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path file = path.string() + suffix;
        ASSERT_TRUE(fs::exists(file)) << suffix;
        // Read and write for the owner and nothing for others. This covers the existing file that
        // was open to all as well as the companions the store creates.
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << suffix;
    }
}

TEST_F(SqliteSettingsStoreTest, SettingTheValueAKeyHoldsIsNoChange) {
    SqliteSettingsStore store(path);
    store.SetInt("i", 1);
    store.SetFloat("f", 0.5f);
    store.SetString("s", "x");
    store.Flush();
    RawDb other(path);
    const std::string before = other.Text("PRAGMA data_version");
    // The same three values again. The store must compare them with what it holds, or a game that
    // sets its values each frame would write to disk each frame.
    store.SetInt("i", 1);
    store.SetFloat("f", 0.5f);
    store.SetString("s", "x");
    store.Flush();
    EXPECT_EQ(other.Text("PRAGMA data_version"), before);
    store.SetFloat("i", 1.0f);  // the same number as another type is a change
    store.Flush();
    EXPECT_NE(other.Text("PRAGMA data_version"), before);
    EXPECT_EQ(std::get<float>(SqliteSettingsStore::ReadCommitted(path).at("i")), 1.0f);
}

// Waits until the store reports that it can write again. On a time-out it simply returns, so the
// caller has to check Saving itself.
void WaitUntilSaving(const SqliteSettingsStore& store) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!store.Saving() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TEST_F(SqliteSettingsStoreTest, AFullDiskMidSessionRetriesUntilThereIsSpace) {
    // The short retry interval lets the store's thread notice freed space within milliseconds.
    SqliteSettingsStore store(path, {.retryInterval = std::chrono::milliseconds(20)});
    store.SetInt("before", 1);
    store.Flush();
    {
        // Writes to files fail while this object is in scope, and the end of the block lifts the
        // limit again.
        test::FileSizeLimit full(0);
        // Reads keep working and the value stays queued in memory. It is compared in full further
        // down, so a partial write would show.
        store.SetString("big", std::string(50'000, 'b'));
        store.Flush();
        EXPECT_FALSE(store.Saving());
        EXPECT_EQ(CountLines("could not save"), 1);
    }
    WaitUntilSaving(store);  // no further commit: the store's thread tries again by itself
    EXPECT_TRUE(store.Saving());
    EXPECT_EQ(std::get<std::string>(SqliteSettingsStore::ReadCommitted(path).at("big")),
              std::string(50'000, 'b'));
    EXPECT_TRUE(Log::LastContaining("works again").has_value());
}

TEST_F(SqliteSettingsStoreTest, ADiskFullAtStartSavesOnceThereIsSpace) {
    // The limit is in force before the store exists, so even creating the database fails and the
    // session begins in memory.
    test::FileSizeLimit full(0);
    SqliteSettingsStore store(path, {.retryInterval = std::chrono::milliseconds(20)});
    EXPECT_FALSE(store.Saving());
    store.SetInt("progress", 7);
    store.Flush();
    EXPECT_EQ(CountLines("cannot open"), 1);
    // Ends the limit while the store is still open. The store must then open the database itself
    // and write what it has gathered.
    full.Lift();
    WaitUntilSaving(store);
    EXPECT_TRUE(store.Saving());
    EXPECT_EQ(std::get<int>(SqliteSettingsStore::ReadCommitted(path).at("progress")), 7);
}

// A store left as another SQLite program or a restored backup leaves it: the database file with
// no log or index beside it.
void LeaveTheFileAlone(const fs::path& path) {
    // The store must be closed by now, or these files would still be in use. Removing a file that
    // does not exist is not an error here.
    fs::remove(path.string() + "-wal");
    fs::remove(path.string() + "-shm");
}

TEST_F(SqliteSettingsStoreTest, AReadOnlyFolderShowsTheProgressAndSaysItCannotSave) {
    const struct {
        const char* what;
        bool alone;
        // The third case's name holds characters with a meaning in a URI, such as ?, # and %. If
        // the path went into one unescaped, another file would be opened.
        const char* folder;  // where the store is, inside the read-only folder
    } kCases[] = {
        {"with its log and index", false, "."},
        {"the file alone", true, "."},
        {"the file alone, in a folder whose name a URI would read", true, "odd ?#%41&= name"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const bool alone = c.alone;
        // Normalising removes the "." step, so the first two cases use the plain path inside the
        // folder.
        const fs::path path = (dir / c.folder / "settings.db").lexically_normal();
        fs::create_directories(path.parent_path());
        {
            SqliteSettingsStore store(path);
            store.SetInt("progress", 7);
            store.SetString("name", "Murka");
        }
        if (alone) LeaveTheFileAlone(path);
        test::InReadOnlyFolder(dir.path(), [&] {
            Log::ClearRecent();
            SqliteSettingsStore store(path, {.retryInterval = std::chrono::milliseconds(20)});
            // Failures are added up and returned instead of asserted one by one. Each comparison
            // adds 1 when it does not hold, so 0 means all of them passed.
            int failed = 0;
            failed += store.GetInt("progress") != 7;
            failed += store.GetString("name") != "Murka";
            failed += store.Saving();
            // The store still counts as persistent though it cannot save: it knows its file and
            // shows what is in it, unlike a store at a path that cannot be opened.
            failed += !store.IsPersistent();
            failed += CountLines("cannot write to") != 1;
            store.SetInt("progress", 8);  // kept in memory; retried, never lost in silence
            store.Flush();
            failed += store.GetInt("progress") != 8;
            return failed;
        });
        // The file still holds only "progress" and "name", and "progress" is still 7: the 8 set
        // inside the read-only folder stayed in memory.
        EXPECT_EQ(SqliteSettingsStore::ReadCommitted(path).size(), 2u);
        EXPECT_EQ(SqliteSettingsStore(path).GetInt("progress"), 7);
    }
}

TEST_F(SqliteSettingsStoreTest, ADiskFullAtStartShowsTheProgressAndSavesBothOnceThereIsSpace) {
    {
        SqliteSettingsStore store(path);
        store.SetInt("progress", 7);
        store.SetString("name", "Murka");
    }
    LeaveTheFileAlone(path);
    // The database already holds progress here, and its log and index have been removed, so
    // opening it has to work without creating any file.
    test::FileSizeLimit full(0);
    SqliteSettingsStore store(path, {.retryInterval = std::chrono::milliseconds(20)});
    // The saved value is shown although nothing can be written, so a player does not start from
    // zero on a full disk.
    EXPECT_EQ(store.GetInt("progress"), 7);
    EXPECT_FALSE(store.Saving());
    store.SetInt("progress", 8);
    store.Flush();
    full.Lift();
    WaitUntilSaving(store);
    EXPECT_TRUE(store.Saving());
    const auto saved = SqliteSettingsStore::ReadCommitted(path);
    EXPECT_EQ(std::get<int>(saved.at("progress")), 8);
    // "name" was not touched in this session, so saving "progress" must not replace the file with
    // only the session's own changes.
    EXPECT_EQ(std::get<std::string>(saved.at("name")), "Murka");
    EXPECT_FALSE(Log::LastContaining("could not be read at start").has_value());
}

// Keys that may change often without costing a database transaction each time. Tests that leave
// them out of the options get a store without the record.
const std::vector<std::string> kLightKeys = {"stamp", "timer"};

// Adds the light keys to a copy of the given options, so a test can set the mode or the retry
// interval in the same expression.
SqliteSettingsStore::Options WithLightKeys(SqliteSettingsStore::Options options = {}) {
    options.lightKeys = kLightKeys;
    return options;
}

// A key's value as the database itself holds it, read beside the store.
std::string InDatabase(const fs::path& path, const std::string& key) {
    // This bypasses the record, unlike ReadCommitted, which includes it, and the difference
    // between the two shows where a commit went. The key is pasted into the SQL, so it must not
    // contain a single quote.
    return RawDb(path).Text("SELECT value FROM settings WHERE key = '" + key + "'");
}

// The record sits beside the database, under the same name with "-stamps" added.
fs::path RecordOf(const fs::path& path) {
    return path.string() + "-stamps";
}

// Plays on a store in a child that then dies without closing it, as a killed game would.
template <typename Play>
void KilledSession(const fs::path& path, Play play) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Allocated and never deleted, so no destructor can move the light values into the
        // database. That move is exactly what a killed game misses.
        auto* store = new SqliteSettingsStore(path, WithLightKeys());
        play(*store);
        // Waits until the last commit is on disk. Without it the store's thread might still be
        // writing when the process ends.
        store->Flush();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The database at stamp "100", and the record's two slots at "110" and then "120".
void KilledAfterTwoStampCommits(const fs::path& path) {
    // "money" is not a light key, so the first commit goes to the database and takes stamp 100
    // with it. The two commits after it change the stamp alone, so each goes to a record slot and
    // the database stays at 100.
    KilledSession(path, [](SqliteSettingsStore& store) {
        store.SetInt("money", 5);
        store.SetString("stamp", "100");
        store.Commit();
        for (const char* stamp : {"110", "120"}) {
            store.SetString("stamp", stamp);
            store.Commit();
        }
    });
}

TEST_F(SqliteSettingsStoreTest, CommitsOfLightKeysAloneStayOutOfTheDatabaseUntilAnotherCommitOrTheClose) {
    using Mode = SqliteSettingsStore::Mode;
    const struct {
        const char* what;
        SqliteSettingsStore::Options options;
        // Whether commits of light keys alone go to the record. The exclusive store writes to the
        // database in spite of its light keys, and so does a store that has none.
        bool besideTheDatabase;
    } kCases[] = {
        {"own thread", WithLightKeys({.mode = Mode::OwnThread}), true},
        {"inline", WithLightKeys({.mode = Mode::Inline}), true},
        {"no threads", WithLightKeys({.mode = Mode::NoThreads}), true},
        {"one connection, mirrored after each commit",
         WithLightKeys({.mode = Mode::NoThreads, .exclusive = true}), false},
        {"no light keys", {}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / c.what / "settings.db";
        {
            SqliteSettingsStore store(file, c.options);
            store.SetInt("money", 5);
            store.SetString("stamp", "100");
            // The first commit includes "money", so it reaches the database in all the cases and
            // sets the stamp there to 100.
            store.Flush();
            for (int i = 1; i <= 3; ++i) {
                store.SetString("stamp", std::to_string(100 + i));
                store.SetInt("timer", i);
                store.Flush();
                if (c.options.exclusive) continue;  // its one connection holds the file
                const auto committed = SqliteSettingsStore::ReadCommitted(file);
                // ReadCommitted combines the database and the record, so it gives the latest stamp
                // wherever that was written.
                EXPECT_EQ(std::get<std::string>(committed.at("stamp")), std::to_string(100 + i));
                EXPECT_EQ(std::get<int>(committed.at("timer")), i);
            }
            if (!c.options.exclusive) {
                // With the record in use, the database still has the stamp of its last full commit
                // although three newer ones followed.
                EXPECT_EQ(InDatabase(file, "stamp"), c.besideTheDatabase ? "100" : "103");
            }
            // Any other commit takes the light values along.
            store.SetInt("money", 6);
            store.Flush();
            if (!c.options.exclusive) {
                EXPECT_EQ(InDatabase(file, "stamp"), "103");
            }
            store.SetString("stamp", "104");
            store.Flush();
            if (!c.options.exclusive) {
                EXPECT_EQ(InDatabase(file, "stamp"), c.besideTheDatabase ? "103" : "104");
            }
        }
        // A clean close leaves everything in the database, as a build without the record reads it.
        EXPECT_EQ(InDatabase(file, "stamp"), "104");
        EXPECT_EQ(InDatabase(file, "money"), "6");
        // The record file stays after a clean close, and where the record is not used it is never
        // made.
        EXPECT_EQ(fs::exists(RecordOf(file)), c.besideTheDatabase);
        SqliteSettingsStore reopened(file, c.options);
        EXPECT_EQ(reopened.GetString("stamp"), "104");
        EXPECT_EQ(reopened.GetInt("timer"), 3);
    }
}

TEST_F(SqliteSettingsStoreTest, AKilledSessionsStampsComeBackAndABuildWithoutTheRecordLosesOnlyThem) {
    KilledAfterTwoStampCommits(path);
    EXPECT_EQ(InDatabase(path, "stamp"), "100");
    // A build that knows nothing of the record reads the database's own stamp, and changes nothing.
    EXPECT_EQ(SqliteSettingsStore(path).GetString("stamp"), "100");
    Log::ClearRecent();
    // This store closes at the end of the statement, which moves stamp 120 from the record into
    // the database.
    EXPECT_EQ(SqliteSettingsStore(path, WithLightKeys()).GetString("stamp"), "120");
    EXPECT_EQ(CountLines("settings store"), 0);

    // The new stamp 130 goes to the record alone, so the database stays at the 120 that the last
    // clean close put there.
    KilledSession(path, [](SqliteSettingsStore& store) {
        store.SetString("stamp", "130");
        store.Commit();
    });
    {
        // That build writes the stamps and more; the record is left as it was.
        SqliteSettingsStore older(path);
        EXPECT_EQ(older.GetString("stamp"), "120");
        older.SetString("stamp", "200");
        older.SetInt("money", 9);
    }
    Log::ClearRecent();
    SqliteSettingsStore store(path, WithLightKeys());
    // The record still says 130, but the database has been written since then. The 200 must win,
    // so the store has to recognise a record older than the database.
    EXPECT_EQ(store.GetString("stamp"), "200");
    EXPECT_EQ(store.GetInt("money"), 9);
    EXPECT_EQ(CountLines("settings store"), 0) << "a stale record is no news";
}

TEST_F(SqliteSettingsStoreTest, ABadRecordIsIgnoredWithALineAndNeverSetAside) {
    const auto flip = [](const fs::path& record, std::size_t at) {
        std::string bytes = ReadBytes(record);
        // Flips a single bit, the least damage a check of the slot must notice.
        bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
        WriteBytes(record, bytes);
    };
    // The record has two slots of 4096 bytes, and offset 50 lies inside one. One torn slot costs
    // one stamp at most, as the other still answers: 110 if the newer one is torn, 120 if the
    // older. With both torn, the database's 100 is left. A record cut to 5000 bytes still has its
    // first slot whole, yet is ignored entirely. An all-zero record is passed over without a line.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* stamp;  // what opening reads
        int lines;
        bool writable;
    } kCases[] = {
        {"as it was left", [](const fs::path&) {}, "120", 0, true},
        {"the newer slot torn", [&](const fs::path& r) { flip(r, 4096 + 50); }, "110", 1, true},
        {"the older slot torn", [&](const fs::path& r) { flip(r, 50); }, "120", 1, true},
        {"both slots torn",
         [&](const fs::path& r) {
             flip(r, 50);
             flip(r, 4096 + 50);
         },
         "100", 2, true},
        {"zeroed", [](const fs::path& r) { WriteBytes(r, std::string(8192, '\0')); }, "100", 0, true},
        {"cut short", [](const fs::path& r) { fs::resize_file(r, 5000); }, "100", 1, true},
        {"a folder",
         [](const fs::path& r) {
             fs::remove(r);
             fs::create_directory(r);
         },
         "100", 1, false},
        {"a pipe",
         [](const fs::path& r) {
             fs::remove(r);
             // Opening a pipe for reading normally blocks until a writer appears, so a store that
             // opened the record without care would hang here.
             ASSERT_EQ(mkfifo(r.c_str(), 0600), 0);
         },
         "100", 1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / c.what / "settings.db";
        fs::create_directories(file.parent_path());
        // Each case gets a fresh killed session in a folder of its own: database at 100, slots at
        // 110 and 120.
        KilledAfterTwoStampCommits(file);
        c.damage(RecordOf(file));
        Log::ClearRecent();
        {
            SqliteSettingsStore store(file, WithLightKeys());
            EXPECT_EQ(store.GetString("stamp"), c.stamp);
            EXPECT_EQ(store.GetInt("money"), 5);
            EXPECT_EQ(CountLines("settings store"), c.lines);
            // The same count as above, so each message of the store is about the record and none
            // about the database.
            EXPECT_EQ(CountLines("clock record"), c.lines);
            store.SetString("stamp", "300");
            store.Flush();
            EXPECT_EQ(std::get<std::string>(SqliteSettingsStore::ReadCommitted(file).at("stamp")), "300");
            // Where the record can be written, the new stamp goes there and the database keeps
            // 100. With a folder or a pipe in its place, the stamp goes into the database instead,
            // so it is saved either way.
            EXPECT_EQ(InDatabase(file, "stamp"), c.writable ? "100" : "300");
            EXPECT_EQ(CountLines("cannot write the clock record"), c.writable ? 0 : 1);
        }
        EXPECT_EQ(SqliteSettingsStore(file, WithLightKeys()).GetString("stamp"), "300");
        // Only a bad database is worth keeping as a dated copy. A bad record must not leave one
        // behind.
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

TEST_F(SqliteSettingsStoreTest, AFullDiskAtStartShowsTheRecordsStampsAndSavesThemWithTheRest) {
    KilledAfterTwoStampCommits(path);
    // The killed session left its commits in the log. They must be copied into the main file
    // first, because the next line deletes that log.
    ASSERT_EQ(RawDb(path).Exec("PRAGMA wal_checkpoint(TRUNCATE)"), SQLITE_OK);
    LeaveTheFileAlone(path);
    test::FileSizeLimit full(0);
    SqliteSettingsStore store(path, WithLightKeys({.retryInterval = std::chrono::milliseconds(20)}));
    EXPECT_EQ(store.GetString("stamp"), "120");
    // Only "timer" changes in this session. The stamp checked at the end therefore has to come
    // from the record read at the start, not from a new write.
    store.SetString("timer", "7");
    store.Flush();
    EXPECT_FALSE(store.Saving());
    full.Lift();
    WaitUntilSaving(store);
    // Saved in the database, with the record's stamp the session had read.
    EXPECT_EQ(InDatabase(path, "stamp"), "120");
    EXPECT_EQ(InDatabase(path, "timer"), "7");
    EXPECT_EQ(InDatabase(path, "money"), "5");
}

// Many commits of a value wider than a page, so every frame grows the log.
void CommitFrames(SqliteSettingsStore& store, int frames,
                  std::chrono::microseconds frameGap = std::chrono::microseconds(0)) {
    // Each frame writes another letter than the one before, so no commit is skipped as unchanged.
    // Frame 199 writes 'a' + 199 % 26 = 'a' + 17, the letter r.
    for (int i = 0; i < frames; ++i) {
        store.SetString("big", std::string(6000, static_cast<char>('a' + i % 26)));
        store.Commit();
        if (frameGap.count() > 0) std::this_thread::sleep_for(frameGap);
    }
}

TEST_F(SqliteSettingsStoreTest, CheckpointsRunOnTheStoresOwnThreadNotOnCommit) {
    const auto fileSize = [&] { return fs::file_size(path); };
    {
        SqliteSettingsStore idle(path,
                                 {.checkpointPages = 1'000'000, .checkpointInterval = std::chrono::hours(1)});
        // A fresh store's first keys are checkpointed at once, and only those.
        idle.SetInt("first", 1);
        idle.Flush();
        WaitForCheckpoints(idle, 1);
        // Measured after the first checkpoint, so any later growth would mean that a commit had
        // copied the log back.
        const auto emptySize = fileSize();
        CommitFrames(idle, 200);
        idle.Flush();
        // Commits alone never copy the log back: the database file has not grown.
        EXPECT_EQ(fileSize(), emptySize);
        EXPECT_EQ(idle.BackgroundCheckpoints(), 1);
        // 200 frames of 6000 bytes make at least 1,200,000 bytes, all of them still waiting in the
        // log.
        EXPECT_GT(fs::file_size(dir / "settings.db-wal"), 200u * 6000u);
    }
    // Closing checkpoints everything and leaves no log to replay.
    EXPECT_TRUE(!fs::exists(dir / "settings.db-wal") || fs::file_size(dir / "settings.db-wal") == 0);
    EXPECT_EQ(std::get<std::string>(SqliteSettingsStore::ReadCommitted(path).at("big")),
              std::string(6000, static_cast<char>('a' + 199 % 26)));

    fs::remove(path);
    // Now a threshold of 8 pages, which a few frames exceed, while the interval stays out of
    // reach. Any checkpoint beyond the first one must come from the amount of log.
    SqliteSettingsStore busy(path, {.checkpointPages = 8, .checkpointInterval = std::chrono::hours(1)});
    CommitFrames(busy, 200);
    // The thread catches up by itself: the big value reaches the database file with no further call.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Both conditions are needed: a checkpoint may have run before the wide value reached the main
    // file.
    while ((fileSize() <= 6000u || busy.BackgroundCheckpoints() == 0) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(fileSize(), 6000u);
    EXPECT_GT(busy.BackgroundCheckpoints(), 0);
}

TEST_F(SqliteSettingsStoreTest, TheLogStillRestartsWhenEveryCheckpointOverlapsACommit) {
    constexpr int kFrames = 2000;
    const fs::path wal = dir / "settings.db-wal";
    std::uintmax_t neverRestarted = 0;
    {
        SqliteSettingsStore store(
            path, {.checkpointPages = 1'000'000, .checkpointInterval = std::chrono::hours(1)});
        CommitFrames(store, kFrames);
        // The size of a log that was never restarted over the same number of frames, taken as the
        // yardstick for the second store.
        neverRestarted = fs::file_size(wal);
    }
    fs::remove(path);
    // Frames come faster than a checkpoint's disk syncs, so a passive checkpoint never finds the
    // log fully copied and the log would never restart.
    SqliteSettingsStore store(path,
                              {.checkpointPages = 8, .checkpointInterval = std::chrono::milliseconds(10)});
    CommitFrames(store, kFrames, std::chrono::microseconds(200));
    store.Flush();
    // Compared with the measured size instead of a fixed number, so page size and frame overhead
    // cancel out. A log that restarts now and then stays far below a fifth.
    EXPECT_LT(fs::file_size(wal), neverRestarted / 5) << "checkpoints " << store.BackgroundCheckpoints();
    EXPECT_EQ(store.GetString("big"), std::string(6000, static_cast<char>('a' + (kFrames - 1) % 26)));
}

// The store's thread sleeps until a batch is handed to it: once after opening and once after each
// batch, however long the game goes without changing anything (a thread that looked for work
// every few milliseconds went to sleep some 25 times in the pause below).
TEST_F(SqliteSettingsStoreTest, TheStoresThreadSleepsUntilABatchIsHandedToIt) {
    SqliteSettingsStore store(path);
    // Must not wake the thread, since a wake-up would add one more sleep to the count below.
    store.Commit();  // nothing changed: nothing handed
    constexpr int kBatches = 5;
    for (int i = 0; i < kBatches; ++i) {
        store.SetInt("a", i);
        store.Flush();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // At most 1 + 5 = 6 sleeps: the one after opening and one per batch. Fewer are possible when a
    // batch arrives before the thread has gone to sleep. The pause above would expose a thread
    // that wakes on a timer.
    EXPECT_LE(store.ThreadSleeps(), 1 + kBatches);
    EXPECT_GE(store.ThreadSleeps(), 1);
    EXPECT_EQ(std::get<int>(SqliteSettingsStore::ReadCommitted(path).at("a")), kBatches - 1);
}

TEST_F(SqliteSettingsStoreTest, TheIntervalCheckpointsASmallLog) {
    // The page limit is out of reach, so the second checkpoint can only be due to the 20 ms
    // interval.
    SqliteSettingsStore store(
        path, {.checkpointPages = 1'000'000, .checkpointInterval = std::chrono::milliseconds(20)});
    store.SetInt("a", 1);
    store.Flush();
    WaitForCheckpoints(store, 1);  // a fresh store's first keys, at once
    store.SetInt("a", 2);
    store.Flush();
    WaitForCheckpoints(store, 2);  // one small change, far below the page threshold
    EXPECT_EQ(std::get<int>(SqliteSettingsStore::ReadCommitted(path).at("a")), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(store.BackgroundCheckpoints(), 2);  // nothing new committed, nothing to do
}

// The browser's form: one exclusive connection, SQLite checkpointing on commit, and a hook after
// every commit that wrote something (where the page saves its file system).
TEST_F(SqliteSettingsStoreTest, OneConnectionModeKeepsTheLogSmallAndCallsTheHookPerWrittenCommit) {
    constexpr int kFrames = 300;
    const fs::path wal = dir / "settings.db-wal";
    int hooks = 0;
    {
        SqliteSettingsStore store(path, {.mode = SqliteSettingsStore::Mode::NoThreads,
                                         .afterCommit = [&] { ++hooks; },
                                         .checkpointPages = 8,
                                         .checkpointInterval = std::chrono::hours(1),
                                         .exclusive = true});
        store.Commit();
        EXPECT_EQ(hooks, 0) << "an empty commit writes nothing and saves nothing";
        CommitFrames(store, kFrames);
        // Exactly one call per frame, since each frame changes the value and so writes something.
        EXPECT_EQ(hooks, kFrames);
        EXPECT_EQ(store.BackgroundCheckpoints(), 0);
        // The log's index lives in the connection's memory: no shared-memory file beside it.
        EXPECT_FALSE(fs::exists(dir / "settings.db-shm"));
        // Each frame adds two pages or so; without checkpoints the log would hold them all.
        EXPECT_LT(fs::file_size(wal), 40u * 4096u);
        store.SetInt("last", 7);
        store.Commit();
    }
    SqliteSettingsStore reopened(path, {.mode = SqliteSettingsStore::Mode::NoThreads, .exclusive = true});
    EXPECT_EQ(reopened.GetInt("last"), 7);
    EXPECT_EQ(reopened.GetString("big"), std::string(6000, static_cast<char>('a' + (kFrames - 1) % 26)));
}

// The child side of the crash test: frame after frame, several keys that must always agree, then
// the frame's number on the pipe once Commit has returned. Never returns.
struct KillCase {
    // The mode decides how much a kill may cost: with the store's own thread a batch may still be
    // in flight when Commit returns.
    SqliteSettingsStore::Mode mode;
    // "frame" and its copy are light keys, and the other keys change every fourth frame only: the
    // frames between commit to the record beside the database.
    bool light;
};

// Used by the writer and by the check after the kill, so both agree on the light keys. The low
// page limit and the 3 ms interval make checkpoints frequent, so some kills land in the middle of
// one.
SqliteSettingsStore::Options WriterOptions(const KillCase& c) {
    SqliteSettingsStore::Options options{
        .mode = c.mode, .checkpointPages = 16, .checkpointInterval = std::chrono::milliseconds(3)};
    if (c.light) options.lightKeys = {"frame", "frame copy"};
    return options;
}

// The frame whose other keys the store holds when it holds `frame`.
int HeavyFrameOf(const KillCase& c, int frame) {
    // Integer division rounds down to a multiple of four, so frame 7 goes with the other keys of
    // frame 4. For frames 1 to 3 it gives 0, meaning that those keys have not been written yet.
    return c.light ? frame / 4 * 4 : frame;
}

[[noreturn]] void RunWriter(const fs::path& path, const KillCase& c, int reportFd) {
    SqliteSettingsStore store(path, WriterOptions(c));
    // Continues after the frame that the last round left, so frame numbers keep growing across
    // kills and a loss shows as a smaller number.
    for (int frame = store.GetInt("frame") + 1;; ++frame) {
        store.SetInt("frame", frame);
        if (HeavyFrameOf(c, frame) == frame) {
            store.SetFloat("half", static_cast<float>(frame) * 0.5f);
            store.SetString("text", std::to_string(frame) + std::string(5000, '.'));  // spans pages
            // The key comes and goes, so a half-applied frame would also show as a key that should
            // be absent. With light keys the frames that get here are multiples of four, so the
            // delete does not run.
            if (frame % 2 == 0)
                store.SetInt("even", frame);
            else
                store.DeleteKey("even");
        }
        // Written last while "frame" is written first. If a commit could be torn, the two would
        // disagree.
        store.SetInt("frame copy", frame);
        store.Commit();
        // Reported only once Commit has returned, so a number on the pipe is a frame the store has
        // accepted. Four bytes are written to a pipe in one piece, so reports are not torn by the
        // kill.
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(1);
    }
}

// With the store's own thread, a frame's Commit returns once the batch before it is written, so a
// kill may lose the last reported frame too, but never more, and never half of one.
class SqliteSettingsStoreKillTest : public SqliteSettingsStoreTest,
                                    public ::testing::WithParamInterface<KillCase> {};

TEST_P(SqliteSettingsStoreKillTest, AKilledWriterLosesAtMostTheLastBatchAndLeavesNoHalfFrame) {
    const KillCase c = GetParam();
    const SqliteSettingsStore::Mode mode = c.mode;
    // With the store's own thread, the last reported frame may still be unwritten. The inline mode
    // writes before Commit returns, so nothing reported may be missing.
    const int mayLose = mode == SqliteSettingsStore::Mode::OwnThread ? 1 : 0;
    // A new seed on each run varies the kill times, and the trace prints it so that a failing run
    // can be repeated with the same delays.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> runMs(0, 150);

    // The frame found after the previous round. All rounds use the same database, so each kill
    // also tests recovery from the one before.
    int stored = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(path, c, fds[1]);
        }
        // The parent must close its copy of the writing end, or the draining loop after the kill
        // would never see the end of the data.
        close(fds[1]);

        // Keep the pipe drained while the child runs, so it never blocks on a full pipe.
        std::string reports;
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(runMs(rng));
        char buffer[4096];
        while (std::chrono::steady_clock::now() < killAt) {
            pollfd p{fds[0], POLLIN, 0};
            // Waits at most 1 ms, so the loop gets back to the clock and the kill comes close to
            // its time even when nothing is reported.
            if (poll(&p, 1, 1) > 0) {
                const ssize_t n = read(fds[0], buffer, sizeof buffer);
                if (n <= 0) break;
                reports.append(buffer, static_cast<std::size_t>(n));
            }
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        // Collects what was still in the pipe at the kill, since those frames count as reported
        // too. It ends when the dead child's writing end is closed.
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            reports.append(buffer, static_cast<std::size_t>(n));
        close(fds[0]);

        // Falls back to the earlier frame when the child was killed before its first report.
        // Otherwise the last whole number is taken: with 12 bytes that is (12 / 4 - 1) * 4 = 8, so
        // bytes 8 to 11.
        int lastReported = stored;
        if (reports.size() >= sizeof(int))
            std::memcpy(&lastReported, reports.data() + (reports.size() / sizeof(int) - 1) * sizeof(int),
                        sizeof(int));

        // Checked through a plain connection before the store opens the file, so the result does
        // not depend on any repair the store might make.
        EXPECT_EQ(RawDb(path).Text("PRAGMA integrity_check"), "ok");
        // A kill before SQLite wrote its first page leaves the new file empty, which is said.
        const bool empty = fs::file_size(path) == 0;
        Log::ClearRecent();
        SqliteSettingsStore reopened(path, WriterOptions(c));
        // Apart from the empty file, a kill is a normal event: recovery must not log a damaged
        // database, log or record.
        EXPECT_EQ(CountLines("settings store"), empty ? 1 : 0);
        EXPECT_EQ(CountLines("was 0 bytes"), empty ? 1 : 0);
        const int frame = reopened.GetInt("frame", 0);
        // What an earlier round left is never lost, reported or not.
        const int atLeast = std::max(stored, lastReported - mayLose);
        // The upper limit is one more than reported, because the kill can fall between a finished
        // commit and its report. If 40 was reported, the store's own thread allows 39 to 41 and
        // inline allows 40 or 41.
        EXPECT_TRUE(frame >= atLeast && frame <= lastReported + 1)
            << "stored frame " << frame << ", last reported " << lastReported;
        const int heavy = HeavyFrameOf(c, frame);
        if (frame > 0) {
            EXPECT_EQ(reopened.GetInt("frame copy", -1), frame);
        }
        if (heavy > 0) {
            EXPECT_EQ(reopened.GetFloat("half", -1.0f), static_cast<float>(heavy) * 0.5f);
            EXPECT_EQ(reopened.GetString("text"), std::to_string(heavy) + std::string(5000, '.'));
            // For an odd frame the key must have been deleted, so the default -1 is expected.
            EXPECT_EQ(reopened.GetInt("even", -1), heavy % 2 == 0 ? heavy : -1);
        }
        // Later rounds build on this database, so after a failure they would only repeat it.
        if (HasFailure()) return;
        stored = frame;
    }
    // Rounds killed before their first commit pass without proving anything, so at least one must
    // have stored a frame.
    EXPECT_GT(stored, 0) << "no round ever committed a frame";
}

// Runs both modes with and without light keys, so kills hit the database's log as well as the
// record beside it.
INSTANTIATE_TEST_SUITE_P(Modes, SqliteSettingsStoreKillTest,
                         ::testing::Values(KillCase{SqliteSettingsStore::Mode::OwnThread, false},
                                           KillCase{SqliteSettingsStore::Mode::Inline, false},
                                           KillCase{SqliteSettingsStore::Mode::OwnThread, true},
                                           KillCase{SqliteSettingsStore::Mode::Inline, true}),
                         [](const auto& info) {
                             return std::string(info.param.mode == SqliteSettingsStore::Mode::OwnThread
                                                    ? "OwnThread"
                                                    : "Inline") +
                                    (info.param.light ? "WithLightKeys" : "");
                         });

}  // namespace
}  // namespace purrlens
