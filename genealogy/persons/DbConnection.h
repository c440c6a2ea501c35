#pragma once

#include "CodePageText.h"
#include "DbConstants.h"
#include "DbResultSet.h"
#include "DbRow.h"
#include "DbVariant.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

enum class DbAccess {
    ReadWrite,
    ReadOnly,
};

// What kind of failure the engine reported last, as far as a user can act on it.
enum class DbFailure {
    None, // the last failure was ours (no database open, a malformed statement...)
    DiskFull,
    ReadOnly, // the database takes no writes
    NoPermission,
    Busy, // another connection holds the database
    Io,
    Other, // LastError() has the engine's words
};

// One connection to an encrypted SQLite database.  No operation throws or
// leaves the object unusable: a failure is the result (false or a null
// handle) and LastError() describes it in the engine's words.
//
// Statements are code-page text, converted to UTF-8 for the engine; values
// are bound as parameters ("?"), never spliced into the text.  The password
// is the SQLCipher key, handed to the engine as the UTF-8 bytes of its text.
class CDbConnection {
public:
    CDbConnection() = default;
    virtual ~CDbConnection();
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;

    // Opens the existing database file `path` keyed with `password`
    // (code-page text), closing whatever was open.  The file is opened once
    // and kept.  The schema is read right away, so a wrong password, a
    // damaged first page, a file that is not a database, an empty file or
    // another process's lock held past the busy timeout all make it fail,
    // and the file is not written.  False as well when SQLCipher is not the
    // SQLite in use.  ReadOnly never writes the file; ReadWrite falls back
    // to reading only when the file is write-protected (IsReadOnly tells).
    [[nodiscard]] bool OpenFile(const QString& path, const CodePageText& password,
                                DbAccess access = DbAccess::ReadWrite);

    // The connection-string seam, for callers that hold a string
    // (ConnectionString.h): opens as OpenFile does the file named under
    // "Data Source", keyed with its "Jet OLEDB:Database Password"; other
    // keys are ignored.  An empty `connect` reopens the one given last.
    // `options` is accepted for its callers and has no effect.
    [[nodiscard]] bool Open(const QString& connect, qint32 options = adConnectUnspecified);

    // Opens with "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + path,
    // followed for a non-empty password by ";Jet OLEDB:Database Password="
    // + password + ";".  A value holding ";" or beginning with a quote is
    // written quoted.  `password` is code-page text.
    [[nodiscard]] bool OpenJetDatabase(const QString& path, const CodePageText& password,
                                       qint32 options);

    [[nodiscard]] bool IsOpen() const { return m_pConnection != nullptr; }
    // Whether the open database takes no writes; false when closed.
    [[nodiscard]] bool IsReadOnly() const;
    // A database opened for writing that fell back to reading only (its
    // file was write-protected) is opened again, for writing, once its file
    // has become writable; the read-only connection stays when that fails.
    // True when the open database takes writes now.  One opened ReadOnly
    // on purpose is never reopened.
    [[nodiscard]] bool ReopenIfWritable();
    void Close();

    // Runs one statement (a second one in the same text is refused).  A
    // statement that returns rows gives an open result set, any other a
    // closed one; null on failure or when the connection is closed.  Every
    // statement is text, whatever `options` says.
    DbResultSetPtr Execute(const CodePageText& statement, qint32 options = adCmdText);
    DbResultSetPtr Execute(const CodePageText& statement, const std::vector<DbVariant>& parameters,
                           qint32 options = adCmdText);

    // Runs one statement as Execute does, handing `each` every row as the
    // engine steps onto it and keeping none: a bulk read fills its own
    // values without a DbVariant for each column.  The statement is
    // finished before the call returns.  False on failure, as Execute
    // gives null then.
    using RowReader = std::function<void(const DbRow& row)>;
    [[nodiscard]] bool ForEachRow(const CodePageText& statement,
                                  const std::vector<DbVariant>& parameters, const RowReader& each);

    // adSchemaTables: one row per table and view with TABLE_CATALOG,
    // TABLE_SCHEMA (both null), TABLE_NAME and TABLE_TYPE ("TABLE", "VIEW",
    // or "SYSTEM TABLE" for the engine's own tables).  Null for any other
    // kind or on failure.
    [[nodiscard]] DbResultSetPtr OpenSchema(qint32 kind);

    // Re-keys the open database with `newPassword` (code-page text).  False
    // when the connection is closed, the password is empty (a file of ours
    // is never left unprotected) or the engine refuses.
    [[nodiscard]] bool ChangeKey(const CodePageText& newPassword);

    // The last non-empty connection string given to Open (OpenFile takes none).
    [[nodiscard]] const QString& ConnectString() const { return m_strConnect; }
    // What the last failure was, in the engine's words.
    [[nodiscard]] const QString& LastError() const { return m_strLastError; }
    // The kind of the last failure; a statement that succeeds after it
    // (the rollback of a refused save) leaves it.
    [[nodiscard]] DbFailure LastFailure() const { return m_lastFailure; }

private:
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using PreparedStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    // `statement` prepared with `parameters` bound; null, with the failure
    // noted, when the connection is closed or the engine refuses either.
    PreparedStatement Prepare(const CodePageText& statement,
                              const std::vector<DbVariant>& parameters);

    bool Fail(const QString& description);
    DbResultSetPtr FailStatement(const QString& description);
    // FailStatement with the engine's words and the kind of its failure.
    DbResultSetPtr FailByEngine();
    bool OpenDatabase(const QString& path, const QString& password, DbAccess access);
    // A keyed, probed connection to `path`; null, with m_strLastError, when
    // it does not open.
    [[nodiscard]] sqlite3* Connect(const QString& path, const QString& password, int flags);

    QString m_strConnect;
    sqlite3* m_pConnection = nullptr;
    // How the open database was opened, for ReopenIfWritable.
    QString m_strPath;
    QString m_strPassword;
    DbAccess m_access = DbAccess::ReadWrite;
    QString m_strLastError;
    DbFailure m_lastFailure = DbFailure::None;
};
