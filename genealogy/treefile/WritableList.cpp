#include "WritableList.h"

#include "TreeItemList.h"

#include <algorithm>

TreeFileStatus LevelsForWriting(const TreeItemList& list, std::vector<int>& levels) {
    levels.clear();
    if (list.count > kMaxTreeNodes)
        return TreeFileFailure{TTE_TOO_MANY_NODES};
    if (list.count == 0 && list.entries.empty()) {
        levels.push_back(0); // a cleared list is an empty tree
        return {};
    }
    levels = list.Levels();
    if (levels.empty())
        return TreeFileFailure{TTE_INVALID_INPUT};
    const auto used = list.entries.begin() + list.count + 1;
    if (std::any_of(list.entries.begin(), used,
                    [](const TreeItemEntry& e) { return e.text.size() > kMaxNameBytes; })) {
        levels.clear();
        return TreeFileFailure{TTE_INVALID_INPUT};
    }
    return {};
}
