#include "LineagePhrase.h"

#include "CodePage.h"
#include "TreeNode.h"
#include "TreeNodeKeys.h"

#include <algorithm>

namespace {

// A node that stands for a person: neither null nor the invisible root.
bool IsPersonNode(const TreeNode* node) {
    return node && node->parent;
}

const TreeNode* FatherOf(const TreeNode* node) {
    return IsPersonNode(node) && IsPersonNode(node->parent) ? node->parent : nullptr;
}

QString NameOf(const TreeNode* node) {
    return node ? codepage::Decode(node->BareLabel()) : QString();
}

bool AreSiblings(const TreeNode* a, const TreeNode* b) {
    return a != b && a->parent == b->parent && IsPersonNode(a->parent);
}

bool IsHeirKind(const QString& kind) {
    return kind == QStringLiteral("出嗣") || kind == QStringLiteral("入继");
}

// The birth node's phrase for its person standing under `otherFather`.
QString BirthPhrase(const QString& kind, const QString& relation, const QString& father) {
    const QString named = relation + father;
    if (kind == QStringLiteral("养子"))
        return QStringLiteral("出为%1养子").arg(named);
    if (kind == QStringLiteral("入赘"))
        return QStringLiteral("入赘%1家").arg(named);
    if (kind == QStringLiteral("抚养"))
        return QStringLiteral("由%1抚养").arg(named);
    return kind + named;
}

// The phrase of the node in the other family, naming the birth father.
QString OtherPhrase(const QString& kind, const TreeNode* birthFather) {
    const QString father = birthFather ? QStringLiteral("本生父") + NameOf(birthFather) : QString();
    if (IsHeirKind(kind))
        return father.isEmpty() ? kind : father;
    return father.isEmpty() ? kind : kind + QStringLiteral("，") + father;
}

} // namespace

QStringList LineageKinds() {
    return {QStringLiteral("出嗣"), QStringLiteral("入继"), QStringLiteral("兼祧"),
            QStringLiteral("养子"), QStringLiteral("入赘"), QStringLiteral("抚养")};
}

QString RelationWord(const TreeNode* birthNode, const TreeNode* otherFather) {
    const TreeNode* father = FatherOf(birthNode);
    if (!IsPersonNode(otherFather) || !father || otherFather == father)
        return {};
    if (AreSiblings(otherFather, father))
        return otherFather->row < father->row ? QStringLiteral("伯父") : QStringLiteral("叔父");
    if (otherFather == FatherOf(father))
        return QStringLiteral("祖父");
    if (AreSiblings(otherFather, birthNode))
        return otherFather->row < birthNode->row ? QStringLiteral("兄") : QStringLiteral("弟");
    return {};
}

QString LineagePhrase(const TreeNode* root, const TreeNode* node,
                      const std::vector<PersonLineage>& lineage) {
    if (!IsPersonNode(node) || lineage.empty())
        return {};
    const QString key = NodeKeyOf(root, node);
    const auto names = [&](const TreeNode* candidate) {
        const QString candidateKey = NodeKeyOf(root, candidate);
        return std::any_of(lineage.begin(), lineage.end(), [&](const PersonLineage& entry) {
            return entry.otherNode == candidateKey;
        });
    };
    QStringList phrases;
    for (const PersonLineage& entry : lineage) {
        if (entry.otherNode == key) {
            // The birth node: the first node of the person no entry names.
            const std::vector<TreeNode*> nodes = NodesOfPerson(root, node->personId);
            const auto birth = std::find_if(nodes.begin(), nodes.end(), [&](const TreeNode* n) {
                return n != node && !names(n);
            });
            phrases << OtherPhrase(entry.kind, birth == nodes.end() ? nullptr : FatherOf(*birth));
        } else if (!names(node)) {
            const TreeNode* other = NodeOfKey(root, entry.otherNode);
            if (!other || other->personId != node->personId)
                continue; // a node gone with its branch says nothing, another's neither
            const TreeNode* otherFather = FatherOf(other);
            phrases << BirthPhrase(entry.kind, RelationWord(node, otherFather),
                                   NameOf(otherFather));
        }
    }
    return phrases.join(QStringLiteral("；"));
}
