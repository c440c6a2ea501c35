#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

struct TreeNode;

// The keys a person's record uses to name one of the nodes of its person:
// the person id, "12", for the first node in pre-order and "12/2", "12/3"
// for the later ones, so that a key stays while other persons' nodes come
// and go.  `root` is the model's invisible root.

// Every node carrying `personId`, in pre-order.
[[nodiscard]] std::vector<TreeNode*> NodesOfPerson(const TreeNode* root, qint32 personId);
// The key of `node`; empty for null or a node without a person.
[[nodiscard]] QString NodeKeyOf(const TreeNode* root, const TreeNode* node);
// The node `key` names; null when none does.
[[nodiscard]] TreeNode* NodeOfKey(const TreeNode* root, const QString& key);
