#pragma once

struct TreeNode;

// The parts of a hit test (TVHT_*).
enum TreeHitFlag : unsigned {
    TVHT_NOWHERE = 0x0001,
    TVHT_ONITEMICON = 0x0002,
    TVHT_ONITEMLABEL = 0x0004,
    TVHT_ONITEMINDENT = 0x0008,
    TVHT_ONITEMBUTTON = 0x0010,
    TVHT_ONITEMRIGHT = 0x0020,
    TVHT_ONITEMSTATEICON = 0x0040,
    TVHT_ABOVE = 0x0100,
    TVHT_BELOW = 0x0200,
    TVHT_TORIGHT = 0x0400,
    TVHT_TOLEFT = 0x0800,
};

// Where a point of the tree's viewport lies: the node there (if any) and
// TreeHitFlag bits.
struct TreeHitInfo {
    TreeNode* node = nullptr;
    unsigned flags = 0;
};
