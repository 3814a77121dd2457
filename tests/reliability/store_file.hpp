#pragma once

// The game's store file as an outsider sees it: read with SQLite itself, so a check never relies
// on the store code under test.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "../support/temp_dir.hpp"

namespace purrlens::test {

struct StoreFile {
    std::string integrity;  // the first row of PRAGMA integrity_check ("ok" when sound)
    std::map<std::string, std::variant<long long, std::string>> values;  // floats are left out

    std::optional<long long> Int(const std::string& key) const {
        auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<long long>(it->second)) return std::nullopt;
        return std::get<long long>(it->second);
    }
    std::optional<std::string> Text(const std::string& key) const {
        auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
        return std::get<std::string>(it->second);
    }
    bool Has(const std::string& key) const { return values.count(key) != 0; }
};

// Nothing when the file cannot be opened as a database at all.
//
// SQLite reads a copy of the file with its journal or log, as any program opening it would: a kill
// while the store is being made can leave a journal that only a writer may roll back (a read-only
// connection refuses the file), and rolling it back in place would change what is checked.
inline std::optional<StoreFile> ReadStoreFile(const std::filesystem::path& path,
                                              std::string* error = nullptr) {
    const TempDir scratch;
    const std::filesystem::path copy = scratch / "settings.db";
    for (const std::string suffix : {"", "-journal", "-wal"}) {
        const std::filesystem::path from = path.string() + suffix;
        std::error_code ec;
        if (!suffix.empty() && !std::filesystem::exists(from, ec)) continue;
        if (!std::filesystem::copy_file(from, copy.string() + suffix, ec)) {
            if (error) *error = "cannot copy " + from.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        if (error) *error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return std::nullopt;
    }
    StoreFile file;
    auto query = [&](const char* sql, auto onRow) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            if (error) *error = sqlite3_errmsg(db);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE && error) *error = sqlite3_errmsg(db);
        return rc == SQLITE_DONE;
    };
    auto text = [](sqlite3_stmt* s, int column) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
    };
    bool ok = query("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        if (file.integrity.empty()) file.integrity = text(s, 0);
    });
    // A store killed before its first commit has no table yet: that is an empty store.
    bool hasTable = false;
    ok = ok && query("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'",
                     [&](sqlite3_stmt*) { hasTable = true; });
    ok = ok && (!hasTable || query("SELECT key, type, value FROM settings", [&](sqlite3_stmt* s) {
             const std::string type = text(s, 1);
             if (type == "int") file.values[text(s, 0)] = static_cast<long long>(sqlite3_column_int64(s, 2));
             if (type == "text") file.values[text(s, 0)] = text(s, 2);
         }));
    sqlite3_close(db);
    if (!ok) return std::nullopt;
    return file;
}

}  // namespace purrlens::test
