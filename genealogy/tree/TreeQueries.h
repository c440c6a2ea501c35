#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QtGlobal>

#include <vector>

struct TreeNode;

// Questions about a tree of nodes and the texts that answer them.  Labels,
// names and texts are code-page text.  Every walk is iterative.

// The nodes of `node`'s subtree, `node` included; 0 for null.
int CountSubtree(const TreeNode* node);

// Appends the label of `node` (as shown, with its generation prefix), then
// those of its parent, grandparent and so on up to the top level.  The
// model's invisible root is never appended; null appends nothing.
void AppendAncestorLabels(QByteArrayList& labels, const TreeNode* node);

// The labels of `node` and its ancestors, AppendAncestorLabels's order,
// joined by "→": "[3世]张三→[2世]乙→[1世]甲".
QByteArray AncestorLine(const TreeNode* node);

// Every node below `root` whose bare label (the label without its
// generation prefix) equals `name` byte for byte, in pre-order over all of
// `root`'s children in display order.  `root` itself is never a match.
std::vector<TreeNode*> FindByBareName(const TreeNode* root, const QByteArray& name);

// The first node below `root`, in pre-order, that carries `personId`;
// null when none does.
TreeNode* FindByPersonId(const TreeNode* root, qint32 personId);

// The ancestor chain as a message: `labels` ordered from a node up to its
// top-level ancestor, as AppendAncestorLabels gives them, written from the
// top down, "\t→" between two labels and a line break ("\r\n") after every
// third arrow.  Empty for no labels.
QByteArray AncestorChainText(const QByteArrayList& labels);
