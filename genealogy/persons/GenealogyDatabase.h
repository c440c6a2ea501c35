#pragma once

#include "CodePageText.h"
#include "DbConnection.h"

#include <QByteArray>
#include <QString>

// Whether a table is there, as the list of tables tells.
enum class TableLookup {
    Exists,
    Absent,
    NotConnected, // no database is open: nothing was looked at
    Unreadable,   // the list of tables came back closed (the database may be disconnected)
};

enum class PasswordChange {
    Changed,
    NoFile,  // nothing is at the path: nothing was tried
    Refused, // the file did not open with the old password, is of a newer version than
             // this program knows, or the engine refused the new one
};

struct PasswordChangeOutcome {
    PasswordChange result = PasswordChange::Changed;
    QString engineError; // what refused it, in the engine's words; empty unless Refused
};

// The person database of one genealogy: the connection every person
// operation uses, kept open from Open until Close or the next genealogy.
// Passwords and names are code-page text; paths are file paths.  Nothing is
// shown: every failure is the result.
class CGenealogyDatabase {
public:
    CGenealogyDatabase();
    virtual ~CGenealogyDatabase() = default;

    // Opens m_connection on the existing file `path` keyed with `password`,
    // as CDbConnection::OpenFile does.  The layout is neither checked nor
    // upgraded here: OpenPersonDatabase does that.
    [[nodiscard]] bool Open(const QString& path, const CodePageText& password,
                            DbAccess access = DbAccess::ReadWrite);
    void Close() { m_connection.Close(); }

    // Makes a new encrypted database file at `path` keyed with
    // m_strPassword, readable and writable by its owner only.  False when
    // anything exists at `path` (it is never replaced) or the file cannot
    // be made.
    [[nodiscard]] bool CreateDatabase(const QString& path);

    // Whether the open database has a user table named exactly `name`
    // (case-sensitive); the engine's own tables and views never match.
    [[nodiscard]] TableLookup TableExists(const CodePageText& name);

    // Re-keys the file `path` from `oldPassword` to `newPassword` through a
    // connection of its own.
    [[nodiscard]] PasswordChangeOutcome ChangePassword(const CodePageText& oldPassword,
                                                       const CodePageText& newPassword,
                                                       const QString& path);

    // Whether anything exists at `path`; characters such as "*" are taken
    // literally.
    [[nodiscard]] static bool FileExists(const QString& path);

    CodePageText m_strPassword; // given to every file this object creates; never shown
    CDbConnection m_connection;
};
