/*
 * Decides whether a list may be written and, for writers that need them, supplies the generations
 * of its entries.
 */
#include "WritableList.h"

#include "TreeItemList.h"

#include <algorithm>

TreeFileStatus CheckWritable(const TreeItemList& list) {
    if (list.count > kMaxTreeNodes)
        return TreeFileStatus::Failure(TTE_TOO_MANY_NODES);
    // A cleared list lacks even the sentinel, so it must pass before the range below, which needs
    // count + 1 entries.
    if (list.count == 0 && list.entries.empty())
        return TreeFileStatus::Ok();
    if (!list.IsConsistent())
        return TreeFileStatus::Failure(TTE_INVALID_INPUT);
    // The extra one takes in the sentinel: 3 nodes mean four names checked.
    const auto used = list.entries.begin() + list.count + 1;
    if (std::any_of(list.entries.begin(), used,
                    [](const TreeItemEntry& e) { return e.text.size() > kMaxNameBytes; }))
        return TreeFileStatus::Failure(TTE_NAME_TOO_LONG);
    return TreeFileStatus::Ok();
}

TreeFileStatus LevelsForWriting(const TreeItemList& list, std::vector<int>& levels) {
    // Emptied first, so a refused list leaves no generations from an earlier call.
    levels.clear();
    if (TreeFileStatus status = CheckWritable(list); !status.ok())
        return status;
    if (list.entries.empty())
        levels.push_back(0); // a cleared list is an empty tree
    else
        levels = list.Levels();
    return TreeFileStatus::Ok();
}
