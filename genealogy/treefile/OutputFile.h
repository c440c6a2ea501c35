#pragma once

#include "AtomicFileWriter.h"
#include "FileDescriptor.h"
#include "TreeFileError.h"

#include <QByteArrayView>
#include <QString>

// Where an output the user names is written.  A regular file, or none yet,
// is replaced whole through AtomicFileWriter, and a new one gets the bits
// the umask leaves.  A character device or a FIFO (/dev/stdout, /dev/null,
// a pipe) is written into as it stands, for there is no file to replace:
// the bytes reach it as they are written.  A folder fails with TTE_OPEN and
// EISDIR, a socket or a block device with TTE_NOT_A_FILE; neither is
// touched.  Failures are AtomicFileWriter's, and for a device or a FIFO
// TTE_OPEN, TTE_WRITE or TTE_CLOSE with errno (/dev/full gives ENOSPC).
class OutputFile {
public:
    explicit OutputFile(const QString& path);

    TreeFileStatus Open();
    TreeFileStatus Write(QByteArrayView bytes);
    TreeFileStatus Commit();

    // Open, one Write and Commit.
    static TreeFileStatus Replace(const QString& path, QByteArrayView bytes);

private:
    TreeFileStatus OpenStream();

    QString m_path;
    AtomicFileWriter m_replacing;
    FileDescriptor m_stream;
    bool m_streams = false;
};
