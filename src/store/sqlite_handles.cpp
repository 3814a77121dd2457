/*
 * Frees SQLite handles; a connection closed before its statements lingers until they are
 * finalized.
 */
#include "store/sqlite_handles.hpp"

#include <sqlite3.h>

namespace purrlens {

void SqliteHandleCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteHandleCloser::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

}  // namespace purrlens
