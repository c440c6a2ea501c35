/*
 * Works out a person's rank word by counting nodes of the same sex up to and including the
 * person's own, then putting that count into words with the ending for the sex.
 */
#include "SiblingRank.h"

#include "ChineseNumerals.h"
#include "TreeNode.h"

QString RankText(int place, PersonSex sex) {
    if (place < 1 || sex == PersonSex::Unknown)
        return {};
    const QString order = place == 1   ? QStringLiteral("长")
                          : place == 2 ? QStringLiteral("次")
                                       : ChineseNumerals::Number(place);
    return order + (sex == PersonSex::Male ? QStringLiteral("子") : QStringLiteral("女"));
}

QString SiblingRank(const TreeNode* node, const std::function<PersonSex(qint32)>& sexOf) {
    // The invisible root has no parent of its own: its children are top level.
    if (!node || !node->parent || !node->parent->parent)
        return {};
    const PersonSex sex = sexOf(node->personId);
    int place = 0;
    // The node itself is counted before the comparison with it, so the first of its sex gets place
    // 1.
    for (const TreeNode* sibling : node->parent->children) {
        if (sexOf(sibling->personId) == sex)
            ++place;
        if (sibling == node)
            return RankText(place, sex);
    }
    return {};
}
