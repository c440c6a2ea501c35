/*
 * Sorts a father's children by the spouse their records name as mother, and carries such a mother
 * index over when the list of spouses is reordered.
 */
#include "ChildrenByMother.h"

#include "TreeNode.h"

#include <algorithm>

std::vector<MotherGroup> ChildrenByMother(const TreeNode* father, int spouseCount,
                                          const RecordLookup& recordOf) {
    if (!father)
        return {};
    // One group a spouse, then the unknown: a group for every index the
    // father has, emptied of those without children at the end.
    std::vector<MotherGroup> groups(static_cast<size_t>(spouseCount) + 1);
    for (int i = 0; i < spouseCount; ++i)
        groups[i].mother = i;
    for (TreeNode* child : father->children) {
        const std::optional<int> mother = recordOf(child->personId).mother;
        const bool known = mother && *mother >= 0 && *mother < spouseCount;
        // The last group collects the unknown. With two spouses and children naming 1, none and 5,
        // group 1 gets one child, group 2 gets two, and the empty group 0 is erased below.
        groups[known ? *mother : spouseCount].children.push_back(child);
    }
    std::erase_if(groups, [](const MotherGroup& group) { return group.children.empty(); });
    return groups;
}

std::optional<int> RenumberedMother(std::optional<int> mother,
                                    const std::vector<std::optional<int>>& origins) {
    if (!mother)
        return std::nullopt;
    // An added spouse has an empty origin, which never equals a known mother. With origins {1,
    // none, 0}, mother 0 becomes 2.
    const auto found = std::find(origins.begin(), origins.end(), mother);
    if (found == origins.end())
        return std::nullopt;
    return static_cast<int>(found - origins.begin());
}
