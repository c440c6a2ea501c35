#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct sqlite3;

// A connection of the tests' own, straight on the engine and independent of
// the layer under test, to set files up and to look at what the layer did.
class RawConnection {
public:
    // Keys with `key` unless it is empty; the file is created when missing.
    RawConnection(const QString& path, const QByteArray& key);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // The engine's result code of running `sql`.
    int Exec(const char* sql);
    // Every row of `sql`, each column as UTF-8 text (NULL as "<null>");
    // empty when the statement fails.
    std::vector<QByteArrayList> Rows(const char* sql);

private:
    sqlite3* m_db = nullptr;
};

QByteArray FileBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
// Entries of a folder, hidden ones included.
QStringList FolderEntries(const QString& folder);
// The permission bits of a file.
unsigned ModeOf(const QString& path);

// A folder in which no file can be made: `candidate` made read-only, or,
// when that does not stop this user (root), the process file system.
QString UnwritableFolder(const QString& candidate);

// Runs the sqlcipher command-line tool on `path` with `script` on its
// standard input.
struct ToolResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
ToolResult RunSqlcipherTool(const QString& path, const QByteArray& script);

// Sets or removes KELDO_DB_PASSWORD for one test and restores it.
class ScopedPasswordVariable {
public:
    explicit ScopedPasswordVariable(const std::optional<QByteArray>& value);
    ~ScopedPasswordVariable();

private:
    std::optional<QByteArray> m_old;
};
