#pragma once

#include <QString>

struct TreeNode;

// A person whose record's dates cannot all be true, or whose record the
// data check finds wanting otherwise, and why: "逝辰早于诞辰；生时父亲不满
// 12岁；名中无字辈“德”".
struct DateConflict {
    TreeNode* node;
    QString reasons;
};
