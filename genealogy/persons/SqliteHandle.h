#pragma once

#include <sqlite3.h>

#include <QString>

#include <memory>

// The few steps every SQLCipher connection of the layer takes.  Internal to
// the person database library: nothing outside it includes the engine.

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// How long a statement waits for another process's lock before it fails.
inline constexpr int kBusyTimeoutMs = 1000;

// Opens `path` with sqlite3_open_v2 `flags` and the busy timeout; null with
// the engine's description in `error` when that fails.
[[nodiscard]] SqliteHandle OpenSqlite(const QString& path, int flags, QString& error);

// Keys the connection with the UTF-8 bytes of `password` (nothing for an
// empty one).  The bytes go to the engine as they are, never into a
// statement.  False with `error` set when the engine refuses.
[[nodiscard]] bool ApplyKey(sqlite3* db, const QString& password, QString& error);

// Gives an open, keyed connection the new password; false with `error`
// set when the engine refuses.
[[nodiscard]] bool ApplyNewKey(sqlite3* db, const QString& password, QString& error);

// Runs a statement without parameters or rows; false with `error` set.
[[nodiscard]] bool ExecuteSimple(sqlite3* db, const char* sql, QString& error);

[[nodiscard]] QString ErrorText(sqlite3* db);
