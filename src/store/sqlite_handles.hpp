#pragma once

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace purrlens {

// Owning handles for SQLite connections and statements, so every early return cleans up.
struct SqliteHandleCloser final {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
};

using SqliteConnection = std::unique_ptr<sqlite3, SqliteHandleCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteHandleCloser>;

}  // namespace purrlens
