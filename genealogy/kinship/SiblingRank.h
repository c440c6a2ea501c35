#pragma once

#include "PersonRecord.h"

#include <QString>
#include <QtGlobal>

#include <functional>

struct TreeNode;

// 排行 as a genealogy writes it: the place among brothers, or among
// sisters, counted from 1: 长子, 次子, 三子 … 十一子 …, 长女, 次女 …; empty
// for a place below 1 or a sex other than 男 and 女.
[[nodiscard]] QString RankText(int place, PersonSex sex);

// The rank `node` has among the children of its parent node that share
// its sex (`sexOf` tells each person's); empty for a top-level node, whose
// fellows are no siblings, and for a person of unknown sex.
[[nodiscard]] QString SiblingRank(const TreeNode* node,
                                  const std::function<PersonSex(qint32)>& sexOf);
