#pragma once

#include <QString>

struct TreeNode;

// A person whose record's dates cannot all be true, and why: "逝辰早于诞辰；
// 生时父亲不满12岁".
struct DateConflict {
    TreeNode* node;
    QString reasons;
};
