#include "EncryptedDatabaseFile.h"

#include "SqlCipherCheck.h"
#include "SqliteHandle.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <libgen.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// The first 16 bytes of every unencrypted SQLite file.
const QByteArray kPlainHeader("SQLite format 3\0", 16);

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A database file exists once its first page is written; the value marks
// the layout this program writes.
bool WriteFirstPage(const QString& path, const QString& password, QString& error) {
    SqliteHandle db = OpenSqlite(path, SQLITE_OPEN_READWRITE, error);
    return db && ApplyKey(db.get(), password, error) &&
           ExecuteSimple(db.get(), "PRAGMA user_version = 1", error);
}

bool BeginsWithPlainHeader(const QString& path) {
    QFile file(path);
    return !file.open(QIODevice::ReadOnly) || file.read(kPlainHeader.size()) == kPlainHeader;
}

// Gives the finished file its name unless something has that name already.
// A hard link is the portable way; file systems without links can still
// rename without replacing.
bool PlaceWithoutReplacing(const QByteArray& from, const QByteArray& to, QString& error) {
    if (::link(from.constData(), to.constData()) == 0)
        return true;
    int failure = errno;
    if (failure != EEXIST) {
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0)
            return true;
        failure = errno;
    }
    error = SystemError(failure);
    return false;
}

// Makes the new name itself survive a crash, not only the file's bytes.
void SyncFolder(QByteArray path) {
    const int folder = ::open(::dirname(path.data()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace

bool CreateEncryptedDatabase(const QString& path, const QString& password, QString& error) {
    if (password.isEmpty()) {
        error = QStringLiteral("a database file cannot be made without a password");
        return false;
    }
    if (!SqlCipherInUse()) {
        error = QStringLiteral("the SQLite in use is not SQLCipher");
        return false;
    }
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    const int file = ::mkstemp(temporary.data()); // owner read and write only
    if (file < 0) {
        error = SystemError(errno);
        return false;
    }
    ::close(file);
    const QString temporaryPath = QFile::decodeName(temporary);
    bool done = WriteFirstPage(temporaryPath, password, error);
    if (done && BeginsWithPlainHeader(temporaryPath)) {
        error = QStringLiteral("the new file is not encrypted");
        done = false;
    }
    done = done && PlaceWithoutReplacing(temporary, target, error);
    ::unlink(temporary.constData());
    if (done)
        SyncFolder(target);
    return done;
}
