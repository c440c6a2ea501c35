#pragma once

#include "DbConnection.h"
#include "TableDef.h"

#include <QByteArray>
#include <QString>

class Prompt;

// The person database of one genealogy: the connection every person
// operation uses, kept open from Open until Close or the next genealogy.
// Passwords and names are code-page text; paths are file paths.
class CGenealogyDatabase {
public:
    // `prompt` shows the password change's failure; it must outlive the object.
    explicit CGenealogyDatabase(Prompt* prompt);
    virtual ~CGenealogyDatabase() = default;

    // Opens m_connection on the existing file `path` keyed with `password`.
    bool Open(const QString& path, const QByteArray& password);
    void Close() { m_connection.Close(); }

    // Makes a new encrypted database file at `path` keyed with
    // m_strPassword, readable and writable by its owner only.  False when
    // anything exists at `path` (it is never replaced) or the file cannot
    // be made; nothing is shown.
    bool CreateDatabase(const QString& path);

    // Whether the open database has a user table named exactly `name`
    // (case-sensitive); the engine's own tables and views never match.
    // False when the connection is closed or the list cannot be read.
    bool TableExists(const QByteArray& name);

    // True when `table` exists, else whether `table.Create(connect, ...)`
    // made it.
    bool EnsureTable(const QString& connect, const CTableDef& table);

    // Re-keys the file `path` from `oldPassword` to `newPassword` through a
    // connection of its own.  Does nothing when no file is there; on failure
    // shows "error descirbe: " and the engine's description.
    void ChangePassword(const QByteArray& oldPassword, const QByteArray& newPassword,
                        const QString& path);

    // Whether anything exists at `path`; characters such as "*" are taken
    // literally.
    static bool FileExists(const QString& path);

    QByteArray m_strPassword; // given to every file this object creates; never shown
    CDbConnection m_connection;

private:
    Prompt* m_prompt;
};
