#include "FamilyTreeCtrl.h"

#include "NodeKey.h"
#include "TreeWalk.h"

#include <unordered_map>

namespace {

// The mark a kind of lineage puts on the node it names; none for the kinds
// the tree leaves to the panel (兼祧, 养子, 抚养 and kinds typed by the user).
quint8 MarkOf(const QString& kind) {
    if (kind == QStringLiteral("出嗣"))
        return kNodeGivenAsHeir;
    if (kind == QStringLiteral("入继"))
        return kNodeTakenAsHeir;
    if (kind == QStringLiteral("入赘"))
        return kNodeMarriedIn;
    return 0;
}

} // namespace

void CFamilyTreeCtrl::MarkRecords() {
    MarkDaughters();
    MarkLineage();
}

// Every node is walked: a node's key is its place among its person's nodes,
// so an insert, a removal or a new order elsewhere can move a mark.  A
// genealogy without lineage, and no mark left to take away, is not walked.
void CFamilyTreeCtrl::MarkLineage() {
    const PersonRecordStore::Lineages lineages = m_genealogy.Lineages();
    if (lineages.empty() && m_nLineageMarked == 0)
        return;
    m_nLineageMarked = 0;
    std::unordered_map<qint32, int> nodesOfPerson;
    TreeNode* root = m_model->Root();
    for (TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root)) {
        quint8 marks = 0;
        if (const auto found = lineages.find(node->personId); found != lineages.end()) {
            const QString key = NodeKey(node->personId, ++nodesOfPerson[node->personId]);
            for (const PersonLineage& lineage : found->second) {
                if (lineage.otherNode == key)
                    marks |= MarkOf(lineage.kind);
            }
        }
        m_model->MarkLineage(node, marks);
        m_nLineageMarked += marks != 0 ? 1 : 0;
    }
}
