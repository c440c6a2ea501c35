/*
 * Answers questions about a node tree by two kinds of walk. Counting and searching go down in
 * pre-order through NextInPreOrder, while the ancestor texts climb the parent links. Labels are
 * gathered from the node upwards, and AncestorChainText alone turns that order round.
 */
#include "TreeQueries.h"

#include "TreeNode.h"
#include "TreeWalk.h"

namespace {

// → in the code page.
constexpr char kArrow[] = "\xA1\xFA";
constexpr char kLineBreak[] = "\r\n";
// The chain message breaks its line after this many arrows.
constexpr int kLabelsPerLine = 3;

} // namespace

int CountSubtree(const TreeNode* node) {
    int count = 0;
    for (const TreeNode* n = node; n; n = NextInPreOrder(n, node))
        ++count;
    return count;
}

QByteArray AncestorLine(const TreeNode* node) {
    QByteArrayList labels;
    AppendAncestorLabels(labels, node);
    return labels.join(kArrow);
}

void AppendAncestorLabels(QByteArrayList& labels, const TreeNode* node) {
    // The invisible root is the only node without a parent.
    for (const TreeNode* n = node; n && n->parent; n = n->parent)
        labels.append(n->Label());
}

std::vector<TreeNode*> FindByBareName(const TreeNode* root, const QByteArray& name) {
    std::vector<TreeNode*> found;
    // Starting one step past `root` keeps it out of the matches; that step reads `root` at once,
    // so it must not be null.
    for (TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root)) {
        if (node->BareLabel() == name)
            found.push_back(node);
    }
    return found;
}

TreeNode* FindByPersonId(const TreeNode* root, qint32 personId) {
    for (TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root)) {
        if (node->personId == personId)
            return node;
    }
    return nullptr;
}

QByteArray AncestorChainText(const QByteArrayList& labels) {
    QByteArray text;
    qsizetype written = 0;
    // `written` equals the arrows due before this label: with D, C, B, A the text runs A, B, C,
    // and at `written` 3 come the third arrow, a line break and D.
    for (auto label = labels.crbegin(); label != labels.crend(); ++label, ++written) {
        if (written > 0) {
            text.append('\t').append(kArrow);
            if (written % kLabelsPerLine == 0)
                text.append(kLineBreak);
        }
        text.append(*label);
    }
    return text;
}
