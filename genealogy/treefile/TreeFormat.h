#pragma once

#include <QString>

// Format codes of the tree drivers.  3 and 4 are produced by no caller.
enum TREE_TYPE {
    TREE_TYPE_TRE = 0,
    TREE_TYPE_IDT = 1,
    TREE_TYPE_CSV = 2,
    TREE_TYPE_CLIPBOARD = 5,
};

// The file format of `path` as the document chooses it: the file name's
// extension after its last dot, compared exactly and case-sensitively with
// "tre", "idt" and "csv"; anything else is the binary format.
[[nodiscard]] TREE_TYPE TreeTypeOfPath(const QString& path);
