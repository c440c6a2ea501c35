#include "TreeItemList.h"

#include <algorithm>
#include <new>

bool TreeItemList::Allocate(int n) {
    Clear();
    if (n < 0 || n > kMaxTreeNodes)
        return false;
    try {
        entries.resize(static_cast<size_t>(n) + 1);
    } catch (const std::bad_alloc&) {
        entries.clear();
        return false;
    }
    for (TreeItemEntry& entry : entries)
        entry.state = kFreshEntryState;
    return true;
}

void TreeItemList::Clear() {
    std::vector<TreeItemEntry>().swap(entries);
    count = 0;
}

std::vector<int> TreeItemList::Levels() const {
    if (entries.size() < static_cast<size_t>(count) + 1)
        return {};
    std::vector<int> levels(static_cast<size_t>(count) + 1, 0);
    // Children still owed by each open ancestor, innermost last.
    std::vector<int> owed{entries[0].childCount};
    for (int i = 1; i <= count; ++i) {
        while (!owed.empty() && owed.back() == 0)
            owed.pop_back();
        if (owed.empty())
            return {}; // more entries than the child counts claim
        --owed.back();
        levels[static_cast<size_t>(i)] = static_cast<int>(owed.size());
        owed.push_back(entries[static_cast<size_t>(i)].childCount);
    }
    if (std::any_of(owed.begin(), owed.end(), [](int n) { return n != 0; }))
        return {}; // the child counts claim more entries than there are
    return levels;
}

bool TreeItemList::IsConsistent() const {
    if (entries.size() < static_cast<size_t>(count) + 1)
        return false;
    // In pre-order every entry takes one of the places still open and opens
    // as many as it has children; a whole forest ends with none open.
    qint64 open = entries[0].childCount;
    for (int i = 1; i <= count; ++i) {
        if (open == 0)
            return false;
        open += entries[static_cast<size_t>(i)].childCount - 1;
    }
    return open == 0;
}

int TreeItemList::MaxLevel() const {
    std::vector<int> levels = Levels();
    return levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
}
