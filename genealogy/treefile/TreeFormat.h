#pragma once

#include <QString>

// Format codes of the tree drivers.  3 and 4 are produced by no caller.
enum TREE_TYPE {
    TREE_TYPE_TRE = 0,
    TREE_TYPE_IDT = 1,
    TREE_TYPE_CSV = 2,
    TREE_TYPE_CLIPBOARD = 5,
};

// The format of `path`: TreeFormatOfPath's (TreeFormats.h).
[[nodiscard]] TREE_TYPE TreeTypeOfPath(const QString& path);
