/*
 * Runs SQL on an encrypted SQLite file through one connection handle. OpenFile, Open and
 * OpenJetDatabase lead to OpenDatabase, which closes the old connection, then opens the file,
 * applies the key and probes it before the handle is kept. Statements pass through Prepare, which
 * checks them and binds their values, and are then stepped to the end, either collected into a
 * result set or handed over row by row. A failed statement returns null or false and leaves its
 * description and kind in the members; one that succeeds does not clear them, so they mean
 * something only after a failure.
 */
#include "DbConnection.h"

#include "CodePage.h"
#include "ConnectionString.h"
#include "SqlCipherCheck.h"
#include "SqliteHandle.h"

#include <memory>
#include <string>

namespace {

// In LIKE an underscore matches any character, so it is escaped: sqlite_sequence is a system
// table, while a table named sqliteX is an ordinary one.
const char kSchemaTables[] =
    "SELECT NULL AS TABLE_CATALOG, NULL AS TABLE_SCHEMA, name AS TABLE_NAME, "
    "CASE WHEN name LIKE 'sqlite\\_%' ESCAPE '\\' THEN 'SYSTEM TABLE' "
    "WHEN type = 'view' THEN 'VIEW' ELSE 'TABLE' END AS TABLE_TYPE "
    "FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name";

bool QueryInteger(sqlite3* db, const char* sql, qint64& value) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return false;
    const bool read = sqlite3_step(raw) == SQLITE_ROW;
    if (read)
        value = sqlite3_column_int64(raw, 0);
    sqlite3_finalize(raw);
    return read;
}

// SQLCipher accepts any key and finds out at the first read of the file,
// which a wrong key, a damaged first page and a foreign file all fail.  An
// empty file reads with any key; no file of ours is empty.
bool ProbeDatabase(sqlite3* db, QString& error) {
    qint64 value = 0;
    // Only the page count is tested below; the second query overwrites the first one's result,
    // which serves to force a read of the file. A database without tables counts 0 there but still
    // has pages, so it passes.
    if (!QueryInteger(db, "SELECT count(*) FROM sqlite_master", value) ||
        !QueryInteger(db, "PRAGMA page_count", value)) {
        error = ErrorText(db);
        return false;
    }
    if (value == 0) {
        error = QStringLiteral("file is empty, not a database");
        return false;
    }
    return true;
}

// Judges the text behind the first statement: "commit; " leaves only a blank, whereas a second
// statement, or even an SQL comment, makes it false.
bool OnlyBlanksAndSemicolons(const char* text, const char* end) {
    for (; text < end; ++text) {
        if (*text != ';' && *text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
            return false;
    }
    return true;
}

int BindValue(sqlite3_stmt* statement, int index, const DbVariant& value) {
    if (value.type() == VT_EMPTY || value.type() == VT_NULL)
        return sqlite3_bind_null(statement, index);
    if (value.CarriesText())
        return sqlite3_bind_text(statement, index, value.text().data(), int(value.text().size()),
                                 SQLITE_TRANSIENT);
    if (value.CarriesBytes())
        return value.bytes().isEmpty()
                   ? sqlite3_bind_zeroblob(statement, index, 0)
                   : sqlite3_bind_blob(statement, index, value.bytes().constData(),
                                       int(value.bytes().size()), SQLITE_TRANSIENT);
    if (value.CarriesReal())
        return sqlite3_bind_double(statement, index, value.real());
    if (value.IsWholeNumber())
        return sqlite3_bind_int64(statement, index, value.integer());
    // A kind of value not handled above is reported as a mismatch, which Prepare turns into a
    // refusal.
    return SQLITE_MISMATCH;
}

DbVariant ReadValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        const qint64 value = sqlite3_column_int64(statement, column);
        // 2147483647 survives the cast and becomes an Int32; 2147483648 does not, and goes out as
        // a 64-bit value.
        return value == qint32(value) ? DbVariant::Int32(qint32(value))
                                      : DbVariant::Integer(VT_I8, value);
    }
    case SQLITE_FLOAT: return DbVariant::Real(VT_R8, sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        // The text is fetched before its length, because sqlite3_column_bytes gives the size of
        // the form last fetched. Passing the length keeps zero bytes inside the text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return DbVariant::Utf8Text(std::string(text, sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return DbVariant::Bytes(QByteArray(bytes, sqlite3_column_bytes(statement, column)));
    }
    default: return DbVariant::Null();
    }
}

// Steps the statement to its end; null when a step fails.
DbResultSetPtr CollectRows(sqlite3_stmt* statement) {
    const int columns = sqlite3_column_count(statement);
    std::vector<DbResultSet::Row> rows;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        DbResultSet::Row row;
        for (int column = 0; column < columns; ++column)
            row.push_back(ReadValue(statement, column));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        return nullptr;
    // A statement that has no columns, such as a create or a commit, still returns an object,
    // since null is how callers recognise a failure.
    if (columns == 0)
        return std::make_shared<DbResultSet>();
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column)
        names.emplace_back(sqlite3_column_name(statement, column));
    return std::make_shared<DbResultSet>(std::move(names), std::move(rows));
}

} // namespace

CDbConnection::~CDbConnection() {
    Close();
}

bool CDbConnection::OpenFile(const QString& path, const CodePageText& password, DbAccess access) {
    return OpenDatabase(path, codepage::Decode(password), access);
}

bool CDbConnection::Open(const QString& connect, qint32 /*options*/) {
    // The string is kept before anything is opened, so a later call with an empty one tries the
    // same database again, even after Close or a failed attempt.
    if (!connect.isEmpty())
        m_strConnect = connect;
    if (m_strConnect.isEmpty())
        return false;
    const auto pairs = ParseConnectionString(m_strConnect);
    if (!pairs) {
        Close();
        return Fail(QStringLiteral("malformed connection string"));
    }
    // The parser lowers the keys, so they are looked up in lower case. A missing key reads as an
    // empty string, and an empty path is refused by OpenDatabase.
    return OpenDatabase(pairs->value(QStringLiteral("data source")),
                        pairs->value(QStringLiteral("jet oledb:database password")),
                        DbAccess::ReadWrite);
}

bool CDbConnection::OpenDatabase(const QString& path, const QString& password, DbAccess access) {
    // The old connection goes first, so a failed open leaves the object closed, not on the earlier
    // file.
    Close();
    if (!SqlCipherInUse())
        return Fail(QStringLiteral("the SQLite in use is not SQLCipher"));
    if (path.isEmpty())
        return Fail(QStringLiteral("no database file is named"));
    // Never SQLITE_OPEN_CREATE: a missing file is a failure, not a new database.
    const int flags = access == DbAccess::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    m_pConnection = Connect(path, password, flags);
    if (!m_pConnection)
        return false;
    m_strPath = path;
    m_strPassword = password;
    m_access = access;
    return true;
}

sqlite3* CDbConnection::Connect(const QString& path, const QString& password, int flags) {
    SqliteHandle db = OpenSqlite(path, flags, m_strLastError);
    // The key has to be set before the first read, which ProbeDatabase makes. A handle leaves this
    // method only after all three steps; apart from the error text no member changes, so
    // ReopenIfWritable can call it while the old connection is in use.
    if (!db || !ApplyKey(db.get(), password, m_strLastError) ||
        !ProbeDatabase(db.get(), m_strLastError))
        return nullptr;
    return db.release();
}

// Details typed while the file was write-protected used to be refused for
// the rest of the session, however often the user made the file writable.
bool CDbConnection::ReopenIfWritable() {
    if (!IsOpen() || m_access == DbAccess::ReadOnly)
        return false;
    if (!IsReadOnly())
        return true;
    // SQLite may open a write-protected file read-only although writing was asked for, so success
    // alone proves nothing and the handle itself is asked. The old connection is closed only once
    // the new one can write.
    SqliteHandle reopened(Connect(m_strPath, m_strPassword, SQLITE_OPEN_READWRITE));
    if (!reopened || sqlite3_db_readonly(reopened.get(), "main") == 1)
        return false; // still write-protected: the read-only connection goes on
    sqlite3_close_v2(m_pConnection);
    m_pConnection = reopened.release();
    return true;
}

bool CDbConnection::OpenJetDatabase(const QString& path, const QByteArray& password,
                                    qint32 options) {
    QString connect = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=") +
                      ConnectionStringValue(path);
    if (!password.isEmpty())
        connect += QStringLiteral(";Jet OLEDB:Database Password=") +
                   ConnectionStringValue(codepage::Decode(password)) + u';';
    return Open(connect, options);
}

bool CDbConnection::IsReadOnly() const {
    // False also when nothing is open, which is why ReopenIfWritable asks IsOpen first.
    return m_pConnection && sqlite3_db_readonly(m_pConnection, "main") == 1;
}

void CDbConnection::Close() {
    if (m_pConnection) {
        sqlite3_close_v2(m_pConnection);
        m_pConnection = nullptr;
    }
    m_strPassword.clear();
}

DbResultSetPtr CDbConnection::Execute(const QByteArray& statement, qint32 options) {
    return Execute(statement, {}, options);
}

DbResultSetPtr CDbConnection::Execute(const QByteArray& statement,
                                      const std::vector<DbVariant>& parameters,
                                      qint32 /*options*/) {
    const PreparedStatement prepared = Prepare(statement, parameters);
    if (!prepared)
        return nullptr;
    DbResultSetPtr result = CollectRows(prepared.get());
    return result ? result : FailByEngine();
}

bool CDbConnection::ForEachRow(const CodePageText& statement,
                               const std::vector<DbVariant>& parameters, const RowReader& each) {
    const PreparedStatement prepared = Prepare(statement, parameters);
    if (!prepared)
        return false;
    // One row object serves the whole loop. Rows already passed to `each` are not taken back when
    // a later step fails, so a false result can follow some calls.
    const DbRow row(prepared.get());
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(prepared.get())) == SQLITE_ROW)
        each(row);
    if (rc == SQLITE_DONE)
        return true;
    FailByEngine();
    return false;
}

void CDbConnection::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

CDbConnection::PreparedStatement CDbConnection::Prepare(const CodePageText& statement,
                                                        const std::vector<DbVariant>& parameters) {
    if (!m_pConnection) {
        FailStatement(QStringLiteral("no database is open"));
        return nullptr;
    }
    const std::string sql = codepage::ToUtf8(statement);
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_pConnection, sql.data(), int(sql.size()), &raw, &tail) != SQLITE_OK) {
        FailByEngine();
        return nullptr;
    }
    // From here the statement has an owner, so each refusal below finalizes it on return. A null
    // statement is not an error to SQLite: it means the text held no SQL, and it must be caught
    // before the parameter count is asked.
    PreparedStatement prepared(raw);
    QString refusal;
    if (!raw)
        refusal = QStringLiteral("the statement is empty");
    else if (!OnlyBlanksAndSemicolons(tail, sql.data() + sql.size()))
        refusal = QStringLiteral("only one statement runs at a time");
    else if (sqlite3_bind_parameter_count(raw) != int(parameters.size()))
        refusal = QStringLiteral("the statement takes %1 values, not %2")
                      .arg(sqlite3_bind_parameter_count(raw))
                      .arg(parameters.size());
    for (size_t i = 0; refusal.isEmpty() && i < parameters.size(); ++i) {
        if (BindValue(raw, int(i) + 1, parameters[i]) != SQLITE_OK)
            refusal = QStringLiteral("value %1 cannot be bound").arg(i + 1);
    }
    if (refusal.isEmpty())
        return prepared;
    FailStatement(refusal);
    return nullptr;
}

DbResultSetPtr CDbConnection::OpenSchema(qint32 kind) {
    if (kind != adSchemaTables)
        return FailStatement(QStringLiteral("schema %1 is not supported").arg(kind));
    return Execute(kSchemaTables);
}

bool CDbConnection::ChangeKey(const QByteArray& newPassword) {
    if (!m_pConnection)
        return Fail(QStringLiteral("no database is open"));
    if (newPassword.isEmpty())
        return Fail(QStringLiteral("a database file cannot be left without a password"));
    return ApplyNewKey(m_pConnection, codepage::Decode(newPassword), m_strLastError);
}

bool CDbConnection::Fail(const QString& description) {
    m_strLastError = description;
    m_lastFailure = DbFailure::None;
    return false;
}

DbResultSetPtr CDbConnection::FailStatement(const QString& description) {
    m_strLastError = description;
    m_lastFailure = DbFailure::None;
    return nullptr;
}

DbResultSetPtr CDbConnection::FailByEngine() {
    // The low byte of an extended code is the primary one: 266, SQLITE_IOERR_READ, gives 10,
    // SQLITE_IOERR. The code is read before anything else touches the connection, and the kind is
    // set after FailStatement, which resets it to None.
    const int code = sqlite3_errcode(m_pConnection) & 0xff; // the primary code
    FailStatement(ErrorText(m_pConnection));
    switch (code) {
    case SQLITE_FULL: m_lastFailure = DbFailure::DiskFull; break;
    case SQLITE_READONLY: m_lastFailure = DbFailure::ReadOnly; break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN: m_lastFailure = DbFailure::NoPermission; break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: m_lastFailure = DbFailure::Busy; break;
    case SQLITE_IOERR: m_lastFailure = DbFailure::Io; break;
    default: m_lastFailure = DbFailure::Other; break;
    }
    return nullptr;
}
