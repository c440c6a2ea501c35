#include "WritableList.h"

#include "TreeItemList.h"

#include <algorithm>

TreeFileStatus CheckWritable(const TreeItemList& list) {
    if (list.count > kMaxTreeNodes)
        return TreeFileFailure{TTE_TOO_MANY_NODES};
    if (list.count == 0 && list.entries.empty())
        return {};
    if (!list.IsConsistent())
        return TreeFileFailure{TTE_INVALID_INPUT};
    const auto used = list.entries.begin() + list.count + 1;
    if (std::any_of(list.entries.begin(), used,
                    [](const TreeItemEntry& e) { return e.text.size() > kMaxNameBytes; }))
        return TreeFileFailure{TTE_INVALID_INPUT};
    return {};
}

TreeFileStatus LevelsForWriting(const TreeItemList& list, std::vector<int>& levels) {
    levels.clear();
    if (TreeFileStatus failure = CheckWritable(list))
        return failure;
    if (list.entries.empty())
        levels.push_back(0); // a cleared list is an empty tree
    else
        levels = list.Levels();
    return {};
}
