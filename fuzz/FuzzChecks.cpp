/*
 * Holds the checks shared by the fuzz targets: a broken promise ends the process, so the run
 * cannot go on past it.
 */
#include "FuzzChecks.h"

#include "TreeItemList.h"

#include <cstdio>
#include <cstdlib>

void Require(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

bool SameEntries(const TreeItemList& first, const TreeItemList& second) {
    // Entry 0 counts as well, so a list needs count + 1 entries. A list without entry 0 equals
    // nothing, not even another such list.
    if (first.count != second.count || first.entries.size() <= first.count ||
        second.entries.size() <= second.count)
        return false;
    for (size_t i = 0; i <= first.count; ++i) {
        const TreeItemEntry& a = first.entries[i];
        const TreeItemEntry& b = second.entries[i];
        if (a.childCount != b.childCount || a.text != b.text || a.state != b.state ||
            a.personId != b.personId)
            return false;
    }
    return true;
}

void RequireSameEntries(const TreeItemList& first, const TreeItemList& second, const char* what) {
    Require(SameEntries(first, second), what);
}

QByteArray InputBytes(const uint8_t* data, size_t size) {
    // The array only points at the caller's bytes, so it must not outlive them.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                   static_cast<qsizetype>(size));
}
