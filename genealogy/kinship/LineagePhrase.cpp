/*
 * Translates between lineage entries, each a kind with a node key, and one choice for a pair of
 * nodes, and puts that choice into words. WithLineageOfPair writes the entries that LineageOfPair
 * reads back, the heir's two entries counting as the single kind 出嗣. LineagePhrase goes through
 * the person's other nodes, asks LineageOfPair about each, and words the answer from the side of
 * the birth family or of the other one.
 */
#include "LineagePhrase.h"

#include "CodePage.h"
#include "NodeKey.h"
#include "TreeNode.h"
#include "TreeNodeKeys.h"

#include <algorithm>

namespace {

const QString kGivenAsHeir = QStringLiteral("出嗣");
const QString kTakenAsHeir = QStringLiteral("入继");

// A node that stands for a person: neither null nor the invisible root.
bool IsPersonNode(const TreeNode* node) {
    return node && node->parent;
}

const TreeNode* FatherOf(const TreeNode* node) {
    // Null for a node at the top as well: its parent is the invisible root, which is nobody's
    // father.
    return IsPersonNode(node) && IsPersonNode(node->parent) ? node->parent : nullptr;
}

QString NameOf(const TreeNode* node) {
    return node ? codepage::Decode(node->BareLabel()) : QString();
}

bool AreSiblings(const TreeNode* a, const TreeNode* b) {
    // Two top nodes share only the invisible root, which makes them no brothers. Both arguments
    // must be non-null.
    return a != b && a->parent == b->parent && IsPersonNode(a->parent);
}

bool IsHeirKind(const QString& kind) {
    return kind == kGivenAsHeir || kind == kTakenAsHeir;
}

// The birth node's phrase for its person standing under `father`.
QString BirthPhrase(const QString& kind, const QString& relation, const QString& father) {
    const QString named = relation + father;
    if (kind == QStringLiteral("养子"))
        return QStringLiteral("出为%1养子").arg(named);
    if (kind == QStringLiteral("入赘"))
        return QStringLiteral("入赘%1家").arg(named);
    if (kind == QStringLiteral("抚养"))
        return QStringLiteral("由%1抚养").arg(named);
    // Reached by 出嗣 and 兼祧, whose phrase is the kind followed by the father: 出嗣, 叔父 and 文达 give
    // 出嗣叔父文达.
    return kind + named;
}

// The phrase of the node in the other family, naming the birth father.
QString OtherPhrase(const QString& kind, const TreeNode* birthFather) {
    const QString father = birthFather ? QStringLiteral("本生父") + NameOf(birthFather) : QString();
    // An heir's choice always carries 出嗣, which would be wrong at this node; it shows the birth
    // father alone, or 入继 when there is none to name.
    if (IsHeirKind(kind))
        return father.isEmpty() ? kTakenAsHeir : father;
    return father.isEmpty() ? kind : kind + QStringLiteral("，") + father;
}

} // namespace

QStringList LineageKinds() {
    return {kGivenAsHeir, QStringLiteral("兼祧"), QStringLiteral("养子"), QStringLiteral("入赘"),
            QStringLiteral("抚养")};
}

std::optional<LineageChoice> LineageOfPair(const std::vector<PersonLineage>& lineage,
                                           const QString& here, const QString& there) {
    std::vector<PersonLineage> pair;
    std::copy_if(
        lineage.begin(), lineage.end(), std::back_inserter(pair),
        [&](const PersonLineage& e) { return e.otherNode == here || e.otherNode == there; });
    if (pair.empty())
        return std::nullopt;
    const auto heir = [&](const QString& kind) {
        return std::find_if(pair.begin(), pair.end(),
                            [&](const PersonLineage& e) { return e.kind == kind; });
    };
    // 出嗣 names the birth node itself, so the pair's birth side is `here` exactly when the entry
    // names `here`. It is asked before 入继, so that it decides when both are present.
    if (const auto given = heir(kGivenAsHeir); given != pair.end())
        return LineageChoice{kGivenAsHeir, given->otherNode == here};
    // A lone 入继 still makes the heir's choice, with the sides turned round: naming `here`, it
    // gives 出嗣 with hereIsBirth false.
    if (const auto taken = heir(kTakenAsHeir); taken != pair.end())
        return LineageChoice{kGivenAsHeir, taken->otherNode != here};
    // Every other kind tells of the node in the other family.
    return LineageChoice{pair.front().kind, pair.front().otherNode != here};
}

std::vector<PersonLineage> WithLineageOfPair(std::vector<PersonLineage> lineage,
                                             const QString& here, const QString& there,
                                             const std::optional<LineageChoice>& choice) {
    std::erase_if(lineage, [&](const PersonLineage& e) {
        return e.otherNode == here || e.otherNode == there;
    });
    if (!choice || choice->kind.isEmpty())
        return lineage;
    // For 兼祧 with hereIsBirth true, the one entry written names `there`; LineageOfPair finds it
    // not naming `here` and gives hereIsBirth true again.
    const QString& birth = choice->hereIsBirth ? here : there;
    const QString& other = choice->hereIsBirth ? there : here;
    if (IsHeirKind(choice->kind)) {
        lineage.push_back({kGivenAsHeir, birth});
        lineage.push_back({kTakenAsHeir, other});
    } else {
        lineage.push_back({choice->kind, other});
    }
    return lineage;
}

QString RelationWord(const TreeNode* birthNode, const TreeNode* otherFather) {
    const TreeNode* father = FatherOf(birthNode);
    if (!IsPersonNode(otherFather) || !father || otherFather == father)
        return {};
    // A lower row is the elder: with the father at row 1, a brother at row 0 is 伯父 and one at row
    // 2 is 叔父.
    if (AreSiblings(otherFather, father))
        return otherFather->row < father->row ? QStringLiteral("伯父") : QStringLiteral("叔父");
    // FatherOf is null for a father at the top of the tree, which cannot match, as otherFather is
    // known to be a node here.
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
    const QString here = NodeKeyOf(root, node);
    QStringList phrases;
    const std::vector<TreeNode*> nodes = NodesOfPerson(root, node->personId);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const TreeNode* other = nodes[i];
        if (other == node)
            continue;
        // The key's number is the node's place among the person's nodes counted from 1, so the
        // third node, i = 2, is asked for with 3. This must agree with the numbering NodeKeyOf
        // uses for `here`.
        const std::optional<LineageChoice> choice =
            LineageOfPair(lineage, here, NodeKey(node->personId, static_cast<int>(i) + 1));
        if (!choice)
            continue;
        // Null when the other node stands at the top of the tree. Relation and name are then empty
        // and the phrase shrinks to its fixed words, such as 出为养子.
        const TreeNode* otherFather = FatherOf(other);
        phrases << (choice->hereIsBirth ? BirthPhrase(choice->kind, RelationWord(node, otherFather),
                                                      NameOf(otherFather))
                                        : OtherPhrase(choice->kind, otherFather));
    }
    return phrases.join(QStringLiteral("；"));
}
