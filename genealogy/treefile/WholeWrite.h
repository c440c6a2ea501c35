#pragma once

#include "TreeFileError.h"

#include <QByteArrayView>

// Open, one Write and Commit of a writer that has them (AtomicFileWriter,
// OutputFile): the first failure, or ok().
template <typename Writer> TreeFileStatus WriteWhole(Writer& writer, QByteArrayView bytes) {
    if (TreeFileStatus status = writer.Open(); !status.ok())
        return status;
    if (TreeFileStatus status = writer.Write(bytes); !status.ok())
        return status;
    return writer.Commit();
}
