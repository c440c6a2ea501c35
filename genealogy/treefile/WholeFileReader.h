#pragma once

#include "TreeFileError.h"

#include <QByteArray>
#include <QString>

// Reads the whole regular file at `path` into `bytes`.  Failures carry
// errno: TTE_OPEN when the file cannot be opened or is not a regular file
// (EINVAL for a named pipe or a device, which is never waited on), TTE_READ
// when a read fails (a folder gives EISDIR), TTE_CLOSE when closing fails;
// TTE_NO_MEMORY when the contents do not fit in memory.  `bytes` is empty
// after a failure.
TreeFileStatus ReadWholeFile(const QString& path, QByteArray& bytes);
