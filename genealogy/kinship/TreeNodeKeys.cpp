/*
 * Turns nodes into keys and back by listing a person's nodes in pre-order: the key holds the place
 * in that list, and both directions use the same walk, so they agree as long as the tree stays
 * unchanged.
 */
#include "TreeNodeKeys.h"

#include "NodeKey.h"
#include "TreeNode.h"
#include "TreeWalk.h"

#include <QStringList>

std::vector<TreeNode*> NodesOfPerson(const TreeNode* root, qint32 personId) {
    std::vector<TreeNode*> nodes;
    if (!root || personId == 0)
        return nodes;
    for (TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root)) {
        if (node->personId == personId)
            nodes.push_back(node);
    }
    return nodes;
}

QString NodeKeyOf(const TreeNode* root, const TreeNode* node) {
    if (!node || node->personId == 0)
        return {};
    const std::vector<TreeNode*> nodes = NodesOfPerson(root, node->personId);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i] == node)
            return NodeKey(node->personId, static_cast<int>(i) + 1);
    }
    return {};
}

TreeNode* NodeOfKey(const TreeNode* root, const QString& key) {
    const QStringList parts = key.split(QLatin1Char('/'));
    bool idRead = false;
    // A key without a slash has no occurrence to read, so it counts as read and stands for the
    // first node.
    bool occurrenceRead = parts.size() == 1;
    const qint32 personId = parts.front().toInt(&idRead);
    const qsizetype occurrence = parts.size() == 2 ? parts.back().toInt(&occurrenceRead) : 1;
    if (!idRead || !occurrenceRead || parts.size() > 2 || occurrence < 1 ||
        (parts.size() == 2 && occurrence == 1))
        return nullptr; // "12/1" is spelt "12"
    // Id 0 yields an empty list, so the key "0" names nothing.
    const std::vector<TreeNode*> nodes = NodesOfPerson(root, personId);
    return occurrence <= static_cast<qsizetype>(nodes.size()) ? nodes[occurrence - 1] : nullptr;
}
