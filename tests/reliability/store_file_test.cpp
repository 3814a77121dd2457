// The checks of the other tests read the store as SQLite would after the game has gone, whatever
// moment the game was stopped at, and leave the files they read as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../support/temp_dir.hpp"
#include "store_file.hpp"

namespace purrlens::test {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
}

// A kill while the store is being made (SQLite writes the first page through a rollback journal
// before the log takes over) leaves a journal only a writer may roll back. The same state, made
// here by copying a file whose open transaction has already written to it: what a reader must see
// is the last commit.
TEST(StoreFileReading, AJournalAKillLeftIsRolledBackAndTheFilesStayAsTheyWere) {
    TempDir live, killed;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((live / "settings.db").c_str(), &db), SQLITE_OK);
    Exec(db,
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID");
    Exec(db, "INSERT INTO settings VALUES ('money', 'int', 5), ('first_start', 'text', 'True')");
    const auto committedSize = fs::file_size(live / "settings.db");
    // A cache of a few pages spills the transaction into the file before its commit.
    Exec(db, "PRAGMA cache_size = 2; BEGIN");
    for (int i = 0; i < 200; ++i)
        Exec(db, "INSERT INTO settings VALUES ('key" + std::to_string(i) + "', 'text', '" +
                     std::string(300, 'x') + "')");
    ASSERT_GT(fs::file_size(live / "settings.db"), committedSize) << "the transaction did not reach the file";
    for (const char* name : {"settings.db", "settings.db-journal"}) fs::copy_file(live / name, killed / name);
    Exec(db, "ROLLBACK");
    sqlite3_close(db);

    const std::string file = Bytes(killed / "settings.db"), journal = Bytes(killed / "settings.db-journal");
    std::string error;
    const auto disk = ReadStoreFile(killed / "settings.db", &error);
    ASSERT_TRUE(disk) << error;
    EXPECT_EQ(disk->integrity, "ok");
    EXPECT_EQ(disk->values.size(), 2u);
    EXPECT_EQ(disk->Int("money"), 5);
    EXPECT_EQ(disk->Text("first_start"), "True");
    EXPECT_EQ(Bytes(killed / "settings.db"), file);
    EXPECT_EQ(Bytes(killed / "settings.db-journal"), journal);
}

}  // namespace
}  // namespace purrlens::test
