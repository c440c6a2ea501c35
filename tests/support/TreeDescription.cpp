/*
 * Lists a tree as text lines so that tests can compare it with plain strings. It walks with an
 * explicit stack instead of recursion; `root` must not be null and gets no line itself.
 */
#include "TreeDescription.h"

#include "CodePage.h"

std::vector<std::string> DescribeTree(const TreeNode* root, WithLevels levels) {
    std::vector<std::string> lines;
    std::vector<std::pair<const TreeNode*, int>> pending;
    // Children are pushed last to first so that the first is popped first: with A (child B) and C
    // below the root, the lines are A, B, C at levels 1, 2, 1.
    for (auto child = root->children.rbegin(); child != root->children.rend(); ++child)
        pending.emplace_back(*child, 1);
    while (!pending.empty()) {
        const auto [node, level] = pending.back();
        pending.pop_back();
        std::string line = codepage::ToUtf8(node->Label()) + " #" + std::to_string(node->personId);
        lines.push_back(levels == WithLevels::Yes ? std::to_string(level) + " " + line : line);
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
            pending.emplace_back(*child, level + 1);
    }
    return lines;
}
