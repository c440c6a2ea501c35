// Counts, levels, the ancestor chain and the search by name.

#include "FamilyTreeCtrl.h"

#include "CodePage.h"
#include "Prompt.h"
#include "TreeQueries.h"

namespace {

// An answer the user asked for, no warning.
void Inform(Prompt& prompt, const QString& text) {
    prompt.Tell(text, {}, PromptIcon::Information);
}

} // namespace

void CFamilyTreeCtrl::ShowTreeCount() {
    Inform(m_prompt, QStringLiteral("族谱总人数统计结果: 共%1人！").arg(GetCount()));
}

void CFamilyTreeCtrl::ShowDescendantCount() {
    const TreeNode* selected = GetSelectedItem();
    if (!selected)
        return;
    const Genealogy::SexCount count = m_genealogy.CountDescendantsBySex(selected);
    // Persons of unknown sex count in the total, so it can exceed the men and women shown.
    const int total = count.male + count.female + count.unknown;
    // A clan of sons alone, as every older genealogy is, reads as it always did.
    if (count.female == 0 && count.unknown == 0) {
        Inform(m_prompt, QStringLiteral("子孙总人数统计结果: 共%1人！").arg(total));
        return;
    }
    QString bySex = QStringLiteral("男%1人，女%2人").arg(count.male).arg(count.female);
    if (count.unknown > 0)
        bySex += QStringLiteral("，性别不明%1人").arg(count.unknown);
    // Each arg fills the lowest place number left, so the total must come before the breakdown.
    // With 3 male, 2 female and 1 unknown, the total reads 6 and the brackets hold all three
    // parts.
    Inform(m_prompt, QStringLiteral("子孙总人数统计结果: 共%1人（%2）！").arg(total).arg(bySex));
}

void CFamilyTreeCtrl::ShowItemLevel() {
    if (const TreeNode* selected = GetSelectedItem())
        Inform(m_prompt, QStringLiteral("世代统计结果: 第%1世").arg(GetLevel(selected)));
}

// The names stay in code page bytes until the chain is joined, and are decoded once for the
// prompt.
void CFamilyTreeCtrl::ShowAncestorChain() {
    QByteArrayList names;
    CollectAncestorNames(names);
    if (!names.isEmpty())
        Inform(m_prompt, codepage::Decode(AncestorChainText(names)));
}

int CFamilyTreeCtrl::CountDescendants(const TreeNode* node) {
    return CountSubtree(node);
}

// A null node stands for the selected one.
void CFamilyTreeCtrl::CollectAncestorNames(QByteArrayList& names, const TreeNode* node) const {
    AppendAncestorLabels(names, node ? node : GetSelectedItem());
}

// The result refers to m_foundItems, so the next search replaces what an earlier caller still
// holds. Its node pointers are usable only as long as those nodes exist.
const std::vector<TreeNode*>& CFamilyTreeCtrl::FindByName(const CodePageText& name) {
    m_foundItems = FindByBareName(Root(), name);
    return m_foundItems;
}
