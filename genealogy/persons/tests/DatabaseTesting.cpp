/*
 * Gives the database tests their own view of files and of the process: a raw engine connection,
 * the bytes, permission bits and entries on disk, the command-line tool, and a password variable
 * set for a while. Helpers that return a value report failures with EXPECT or ADD_FAILURE, since
 * ASSERT needs a void function.
 */
#include "DatabaseTesting.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

RawConnection::RawConnection(const QString& path, const QByteArray& key) {
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &m_db), SQLITE_OK);
    // The key has to be set before the first statement reads the file. SQLITE_OK says just that it
    // was taken; a wrong key shows later, when a statement fails.
    if (!key.isEmpty()) {
        EXPECT_EQ(sqlite3_key_v2(m_db, "main", key.constData(), int(key.size())), SQLITE_OK);
    }
}

RawConnection::~RawConnection() {
    sqlite3_close(m_db);
}

int RawConnection::Exec(const char* sql) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

std::vector<QByteArrayList> RawConnection::Rows(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::vector<QByteArrayList> rows;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QByteArrayList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // The text is fetched before its length, since the fetch converts the value to UTF-8
            // and the byte count is that of the converted text.
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            row << (text ? QByteArray(text, sqlite3_column_bytes(statement, column))
                         : QByteArray("<null>"));
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

unsigned ModeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Cuts off the file type but keeps the setuid, setgid and sticky bits; a plain file private to
    // its owner gives 0600.
    return info.st_mode & 07777;
}

QString UnwritableFolder(const QString& candidate) {
    EXPECT_EQ(::chmod(QFile::encodeName(candidate).constData(), 0555), 0);
    if (::access(QFile::encodeName(candidate).constData(), W_OK) != 0)
        return candidate;
    return QStringLiteral("/proc");
}

ToolResult RunSqlcipherTool(const QString& path, const QByteArray& script) {
    QProcess tool;
    tool.start(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), path});
    if (!tool.waitForStarted()) {
        ADD_FAILURE() << "the sqlcipher tool does not start; scripts/deps.sh installs it";
        return {};
    }
    tool.write(script);
    // End of input is what makes the tool stop; without it waitForFinished would run into its
    // timeout.
    tool.closeWriteChannel();
    EXPECT_TRUE(tool.waitForFinished());
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
}

namespace {

const char kPasswordVariable[] = "KELDO_DB_PASSWORD";

void SetPasswordVariable(const std::optional<QByteArray>& value) {
    if (value)
        qputenv(kPasswordVariable, *value);
    else
        qunsetenv(kPasswordVariable);
}

} // namespace

ScopedPasswordVariable::ScopedPasswordVariable(const std::optional<QByteArray>& value) {
    // An unset variable and an empty one read alike through qgetenv, so unset is kept apart as an
    // empty optional, and the destructor then removes the variable again.
    if (qEnvironmentVariableIsSet(kPasswordVariable))
        m_old = qgetenv(kPasswordVariable);
    SetPasswordVariable(value);
}

ScopedPasswordVariable::~ScopedPasswordVariable() {
    SetPasswordVariable(m_old);
}
