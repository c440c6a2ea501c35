#pragma once

#include "TreeFileError.h"
#include "TreeFormat.h"

#include <QString>

// The texts the user reads when a tree file fails, in Chinese, with the path
// and, for file errors, the cause of the errno in plain words (the system's
// text for a cause without them).

// Who shows a failed load: the text readers handle most of their own
// errors, while the binary reader's errors, a text reader's close failure
// and a list that would not build reach the load driver, which first offers
// to delete all nodes.
[[nodiscard]] bool ReachesLoadDriver(TREE_TYPE format, TREE_TYPE_ERROR error);

// The message of a failed load, or an empty text when nothing is shown
// (an empty binary file loads as an empty tree; the clipboard never
// reports) or the status is ok().
[[nodiscard]] QString LoadFailureMessage(TREE_TYPE format, const TreeFileStatus& failure,
                                         const QString& path);

// The message of a failed save, empty for a status that is ok().
// `listCount` and `nodeCount` fill the TTE_INVALID_INPUT text; `nodeCount`
// the TTE_TOO_MANY_NODES one.
[[nodiscard]] QString SaveFailureMessage(TREE_TYPE format, const TreeFileStatus& failure,
                                         const QString& path, int listCount, int nodeCount);

// Why a file could not be written, in plain Chinese words: the disk is
// full, the user may not write there, the path names no file.  Meant for a
// failure that carries errno, or TTE_NOT_A_FILE.
[[nodiscard]] QString FileFailureCause(const TreeFileStatus& failure);

// The message of an output the user named that could not be written (an
// export, a table), with FileFailureCause; empty for a status that is ok().
[[nodiscard]] QString OutputFailureMessage(const TreeFileStatus& failure, const QString& path);
