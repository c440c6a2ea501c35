#include "SqlCipherCheck.h"

#include "SqliteHandle.h"

namespace {

QString AskCipherVersion() {
    QString error;
    SqliteHandle db = OpenSqlite(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE, error);
    if (!db)
        return {};
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), "PRAGMA cipher_version", -1, &statement, nullptr) != SQLITE_OK)
        return {};
    QString version;
    if (sqlite3_step(statement) == SQLITE_ROW)
        version =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return version;
}

} // namespace

QString CipherVersion() {
    // Initialised on the first call; a failed query is kept as empty too.
    static const QString version = AskCipherVersion();
    return version;
}

bool SqlCipherInUse() {
    return !CipherVersion().isEmpty();
}
