/*
 * Replaces a file by writing the new contents to a temporary file in the same folder and renaming
 * it over the target, so the target's name leads either to the old contents or to the complete new
 * ones. The calls go Open, Write, Commit, and Replace does the whole run for one block of bytes.
 * The temporary's name and descriptor are the state that links them: while the name is set, a
 * failure or the destructor deletes that file. Commit clears the name once the rename has
 * succeeded.
 */
#include "AtomicFileWriter.h"

#include "WholeWrite.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Short, so that a target name near the 255-byte limit still leaves room.
constexpr char kTemporaryPrefix[] = "/.keldo-";
// Six characters out of 62 give about 57 billion names. IsTemporaryName tests for the same prefix,
// length and alphabet, so all of them have to change together.
constexpr int kRandomChars = 6;
constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kCreateAttempts = 100;

QByteArray RandomSuffix() {
    QByteArray suffix;
    // sizeof also counts the terminating zero, so the bound is 63 - 1 = 62 and the index runs from
    // 0 to 61.
    for (int i = 0; i < kRandomChars; ++i)
        suffix.append(kAlphabet[QRandomGenerator::system()->bounded(int(sizeof kAlphabet) - 1)]);
    return suffix;
}

QByteArray FolderOf(const QByteArray& path) {
    // "name" gives ".", "/name" gives "/" and "/dir/name" gives "/dir".
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// Filesystems that cannot sync a descriptor of this kind say EINVAL;
// there is nothing to wait for then.
bool SyncFailed(int result) {
    // errno is read only after a failure and is left unchanged, so callers can still report it.
    return result != 0 && errno != EINVAL && errno != ENOTSUP;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path, NewFileAccess access)
    : m_target(QFile::encodeName(path)), m_access(access) {}

AtomicFileWriter::~AtomicFileWriter() {
    RemoveTemporary();
}

bool AtomicFileWriter::IsTemporaryName(const QString& fileName) {
    const QLatin1String prefix(kTemporaryPrefix + 1); // without the folder's "/"
    // The length must match exactly: 7 characters of prefix plus 6 random ones, 13 in all.
    if (fileName.size() != prefix.size() + kRandomChars || !fileName.startsWith(prefix))
        return false;
    const QLatin1String alphabet(kAlphabet);
    for (qsizetype i = prefix.size(); i < fileName.size(); ++i)
        if (!alphabet.contains(fileName[i]))
            return false;
    return true;
}

int AtomicFileWriter::RemoveLeftovers(const QString& folder) {
    int removed = 0;
    // The temporary names begin with a dot, so the Hidden filter is needed to see them.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.nextFileInfo());
        if (entry.isFile() && !entry.isSymLink() && IsTemporaryName(entry.fileName()) &&
            QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

TreeFileStatus AtomicFileWriter::Replace(const QString& path, QByteArrayView bytes,
                                         NewFileAccess access) {
    AtomicFileWriter writer(path, access);
    return WriteWhole(writer, bytes);
}

TreeFileStatus AtomicFileWriter::Open() {
    // Comes first because the temporary needs the folder and the access bits found here.
    if (TreeFileStatus status = ResolveTarget(); !status.ok())
        return status;
    return CreateTemporary();
}

TreeFileStatus AtomicFileWriter::ResolveTarget() {
    struct stat info {};
    // For a link, the file it leads to becomes the target; otherwise the rename would replace the
    // link itself. The temporary then also goes into that file's folder, which keeps the rename
    // within one folder.
    if (::lstat(m_target.constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(m_target.constData(), resolved) != nullptr)
            m_target = resolved;
    }
    m_folder = FolderOf(m_target);
    if (::stat(m_target.constData(), &info) != 0) {
        // Only a missing file counts as new. Any other error, such as a folder that may not be
        // searched, ends the attempt.
        if (errno != ENOENT)
            return Fail(TTE_OPEN, errno);
        return TreeFileStatus::Ok(); // a new file
    }
    if (S_ISDIR(info.st_mode))
        return Fail(TTE_OPEN, EISDIR);
    // A rename would put a file where a device or a FIFO was.
    if (!S_ISREG(info.st_mode))
        return Fail(TTE_NOT_A_FILE, 0);
    // Renaming would replace even a file the user made read-only.
    if (::access(m_target.constData(), W_OK) != 0)
        return Fail(TTE_OPEN, errno);
    m_replacesFile = true;
    m_mode = info.st_mode & 07777;
    return TreeFileStatus::Ok();
}

TreeFileStatus AtomicFileWriter::CreateTemporary() {
    // Created with no more access than the final file will have, so the
    // new contents are never readable by more users than the old ones.  The
    // umask trims a new file's bits as open() makes it.
    const mode_t newFileMode = m_access == NewFileAccess::OwnerOnly ? 0600 : 0666;
    // With an old mode of 0664 and a umask of 022, open() creates the file as 0644, and the fchmod
    // below restores 0664. The bits above 0777 are also left to fchmod.
    const mode_t createMode = m_replacesFile ? (m_mode & 0777) : newFileMode;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const QByteArray name = m_folder + kTemporaryPrefix + RandomSuffix();
        // O_EXCL makes open() fail if the name exists, so no other file is ever opened or emptied;
        // a taken name just leads to another attempt.
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return Fail(TTE_OPEN, errno);
        // Both members are set before fchmod is tried, so that Fail can close and delete the new
        // file.
        m_file.Reset(fd);
        m_temporary = name;
        // The umask may have taken bits the old file had.
        if (m_replacesFile && ::fchmod(fd, m_mode) != 0)
            return Fail(TTE_OPEN, errno);
        return TreeFileStatus::Ok();
    }
    return Fail(TTE_OPEN, EEXIST);
}

TreeFileStatus AtomicFileWriter::Write(QByteArrayView bytes) {
    if (const int sysError = m_file.WriteAll(bytes))
        return Fail(TTE_WRITE, sysError);
    return TreeFileStatus::Ok();
}

TreeFileStatus AtomicFileWriter::Commit() {
    // Also reached when an earlier Write failed, since Fail has closed the file by then.
    if (!m_file.IsOpen())
        return Fail(TTE_WRITE, EBADF);
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on a file whose contents were never stored.
    if (SyncFailed(::fdatasync(m_file.Get())))
        return Fail(TTE_WRITE, errno);
    // Release gives up the descriptor before close() is called, so a failing close is not followed
    // by a second one on the same number.
    if (::close(m_file.Release()) != 0)
        return Fail(TTE_CLOSE, errno);
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return Fail(TTE_WRITE, errno);
    m_temporary.clear();
    // The rename is a change to the folder and needs a sync of its own. A failure here is reported
    // although the new file is already in place, and there is no temporary left to remove.
    return SyncFolder();
}

TreeFileStatus AtomicFileWriter::SyncFolder() const {
    FileDescriptor folder(::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen())
        return TreeFileStatus::Failure(TTE_CLOSE, errno);
    if (SyncFailed(::fsync(folder.Get())))
        return TreeFileStatus::Failure(TTE_CLOSE, errno);
    return TreeFileStatus::Ok();
}

TreeFileStatus AtomicFileWriter::Fail(TREE_TYPE_ERROR error, int sysError) {
    // The caller's errno has already been passed in by value, so close() and unlink() may
    // overwrite it here.
    RemoveTemporary();
    return TreeFileStatus::Failure(error, sysError);
}

void AtomicFileWriter::RemoveTemporary() {
    // The two parts are tested separately because Commit closes the file before it renames it. A
    // repeated call finds nothing left to do.
    if (m_file.IsOpen())
        ::close(m_file.Release());
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}
