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
    if (const TreeNode* selected = GetSelectedItem())
        Inform(m_prompt,
               QStringLiteral("子孙总人数统计结果: 共%1人！").arg(CountDescendants(selected) - 1));
}

void CFamilyTreeCtrl::ShowItemLevel() {
    if (const TreeNode* selected = GetSelectedItem())
        Inform(m_prompt, QStringLiteral("世代统计结果: 第%1世").arg(GetLevel(selected)));
}

void CFamilyTreeCtrl::ShowAncestorChain() {
    QByteArrayList names;
    CollectAncestorNames(names);
    if (!names.isEmpty())
        Inform(m_prompt, codepage::Decode(AncestorChainText(names)));
}

int CFamilyTreeCtrl::CountDescendants(const TreeNode* node) {
    return CountSubtree(node);
}

void CFamilyTreeCtrl::CollectAncestorNames(QByteArrayList& names, const TreeNode* node) const {
    AppendAncestorLabels(names, node ? node : GetSelectedItem());
}

const std::vector<TreeNode*>& CFamilyTreeCtrl::FindByName(const CodePageText& name) {
    m_foundItems = FindByBareName(Root(), name);
    return m_foundItems;
}
