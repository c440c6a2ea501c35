#pragma once

#include "FileDescriptor.h"
#include "TreeFileError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

// Who may read a file the writer makes new: the workspace's own files
// hold a clan's names and are their owner's alone; an output the user
// names gets what the umask leaves, as any file the user makes.
enum class NewFileAccess { OwnerOnly, Umask };

// Replaces one file so that it holds either its old contents or the whole
// new contents, never a mix: the bytes go to a temporary file in the same
// folder, which is synced, given the old file's permission bits (for a new
// file those NewFileAccess gives) and renamed over the target; the folder
// is then synced.  A symbolic link is followed and kept.  Only a regular
// file is ever replaced.  Until Commit() succeeds the target is untouched,
// and a writer dropped before that removes its temporary file.
//
// Failures carry errno: TTE_OPEN when the target cannot be replaced at all
// (missing folder, a folder in its place, a target the user may not write,
// no temporary file), TTE_NOT_A_FILE, without errno, for a device, a FIFO
// or a socket in its place, TTE_WRITE when writing, syncing or renaming
// fails (a full disk gives ENOSPC), TTE_CLOSE when closing the temporary
// file or syncing the folder fails.  After a failure the writer is finished.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path, NewFileAccess access = NewFileAccess::OwnerOnly);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    TreeFileStatus Open();
    TreeFileStatus Write(QByteArrayView bytes);
    TreeFileStatus Commit();

    // Open, one Write and Commit.
    static TreeFileStatus Replace(const QString& path, QByteArrayView bytes,
                                  NewFileAccess access = NewFileAccess::OwnerOnly);

    // Whether `fileName` (without a folder) is the name this writer gives
    // its temporary files.
    [[nodiscard]] static bool IsTemporaryName(const QString& fileName);
    // Removes the temporary files that writes cut off by a crash or a kill
    // left in `folder` (each holds a whole tree's names in clear); only
    // regular files are touched.  Safe only while no other writer works in
    // the folder.  The number removed.
    static int RemoveLeftovers(const QString& folder);

private:
    TreeFileStatus ResolveTarget();
    TreeFileStatus CreateTemporary();
    TreeFileStatus SyncFolder() const;
    TreeFileStatus Fail(TREE_TYPE_ERROR error, int sysError);
    void RemoveTemporary();

    QByteArray m_target; // file-system encoding
    QByteArray m_folder;
    QByteArray m_temporary;
    FileDescriptor m_file;
    NewFileAccess m_access;
    bool m_replacesFile = false;
    mode_t m_mode = 0666;
};
