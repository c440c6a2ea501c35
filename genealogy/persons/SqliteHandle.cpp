/*
 * Opens and keys raw SQLite connections and runs simple statements on them, turning result codes
 * into null or false plus the engine's text. A key has to be applied right after opening, before a
 * statement reads the file.
 */
#include "SqliteHandle.h"

#include <QFile>

SqliteHandle OpenSqlite(const QString& path, int flags, QString& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    // Owned even when opening failed, because SQLite usually hands back a handle then that still
    // has to be closed.
    SqliteHandle db(raw);
    if (rc != SQLITE_OK) {
        // Without a handle there is no connection to ask, so the text comes from the result code.
        error = raw ? ErrorText(raw) : QString::fromUtf8(sqlite3_errstr(rc));
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    return db;
}

bool ApplyKey(sqlite3* db, const QString& password, QString& error) {
    if (password.isEmpty())
        return true;
    const QByteArray key = password.toUtf8();
    // Success does not prove the password right: SQLCipher notices a wrong key only when the file
    // is first read.
    if (sqlite3_key_v2(db, "main", key.constData(), int(key.size())) != SQLITE_OK) {
        error = ErrorText(db);
        return false;
    }
    // Newer SQLCipher releases changed their defaults; this keeps files made
    // here readable by them.  Releases that predate the setting ignore it.
    return ExecuteSimple(db, "PRAGMA cipher_compatibility = 3", error);
}

bool ApplyNewKey(sqlite3* db, const QString& password, QString& error) {
    const QByteArray key = password.toUtf8();
    if (sqlite3_rekey_v2(db, "main", key.constData(), int(key.size())) != SQLITE_OK) {
        error = ErrorText(db);
        return false;
    }
    return true;
}

bool ExecuteSimple(sqlite3* db, const char* sql, QString& error) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = ErrorText(db);
        return false;
    }
    return true;
}

QString ErrorText(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}
