#pragma once

#include "PersonRecord.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TreeNode;

// A person standing in two families has a node in each; each entry of his
// lineage tells of the node whose key it names (TreeNodeKeys.h): 出嗣 of
// the birth family's node, 入继, 兼祧, 养子, 入赘 or 抚养 of the node in the
// other family.  An heir carries both, 出嗣 and 入继, so that the tree
// marks both nodes.

// The kinds the panel offers for a pair of nodes, 出嗣 standing for the
// heir's pair of entries: given as heir, heir to two lines (兼祧), adopted
// (养子), married into the wife's family (入赘), brought up there (抚养).
[[nodiscard]] QStringList LineageKinds();

// How a person stands between two of his nodes, `here` and `there`.
struct LineageChoice {
    QString kind;            // of LineageKinds
    bool hereIsBirth = true; // `here` is the birth family's node, `there` the other's

    bool operator==(const LineageChoice&) const = default;
};
// What `lineage` says of the pair of nodes keyed `here` and `there`; none
// when no entry names either.
[[nodiscard]] std::optional<LineageChoice> LineageOfPair(const std::vector<PersonLineage>& lineage,
                                                         const QString& here, const QString& there);
// `lineage` with the entries of that pair replaced by those of `choice`;
// none removes them.
[[nodiscard]] std::vector<PersonLineage>
WithLineageOfPair(std::vector<PersonLineage> lineage, const QString& here, const QString& there,
                  const std::optional<LineageChoice>& choice);

// What the person of `birthNode` calls `otherFather`, the father of his
// node in the other family: 伯父 or 叔父 for an elder or younger brother of
// his father (their order among their parent's children), 祖父 for his
// grandfather, 兄 or 弟 for a brother of his own; empty for anyone
// further, whom the tree alone does not name rightly (a cousin's seniority
// goes by age, which the order of nodes does not tell).
[[nodiscard]] QString RelationWord(const TreeNode* birthNode, const TreeNode* otherFather);

// What `node` says of its person standing in another family, for each
// other node of his the lineage pairs it with, joined by "；": at the birth
// family's node the other father, "出嗣叔父文达", "兼祧伯父文通",
// "出为叔父文达养子", "入赘王某家", "由叔父文达抚养"; at the other family's
// node the birth father, "本生父文远", with the kind before it where it is
// no heir's ("养子，本生父文远").  Empty when the lineage pairs the node with
// none.  `root` is the model's invisible root.
[[nodiscard]] QString LineagePhrase(const TreeNode* root, const TreeNode* node,
                                    const std::vector<PersonLineage>& lineage);
