#pragma once

#include "PersonRecord.h"

#include <QString>
#include <QStringList>

#include <vector>

struct TreeNode;

// The kinds of a person's standing in a second family, as the panel
// offers them: given as heir (出嗣, or 入继 as the heir's family says it),
// heir to two lines (兼祧), adopted (养子), married into the wife's family
// (入赘) and brought up there (抚养).
[[nodiscard]] QStringList LineageKinds();

// What the person of `birthNode` calls `otherFather`, the father of his
// node in the other family: 伯父 or 叔父 for an elder or younger brother of
// his father (their order among their parent's children), 祖父 for his
// grandfather, 兄 or 弟 for a brother of his own; empty for anyone
// further, whom the tree alone does not name rightly (a cousin's seniority
// goes by age, which the order of nodes does not tell).
[[nodiscard]] QString RelationWord(const TreeNode* birthNode, const TreeNode* otherFather);

// What `node` says of its person standing in another family, as the
// person's `lineage` records it (each entry naming the node in the other
// family by its key, TreeNodeKeys.h), phrases joined by "；":
//  - at the birth node (the node no entry names), for each entry, the
//    kind with the other father: "出嗣叔父文达", "兼祧伯父文通",
//    "出为叔父文达养子", "入赘王某家", "由叔父文达抚养";
//  - at the node an entry names, the birth father: "本生父文远", with the
//    kind before it where it is no heir's ("养子，本生父文远").
// Empty when the lineage says nothing of this node.  `root` is the model's
// invisible root.
[[nodiscard]] QString LineagePhrase(const TreeNode* root, const TreeNode* node,
                                    const std::vector<PersonLineage>& lineage);
