#pragma once

#include "CodePageText.h"

#include <QtGlobal>

#include <vector>

struct TreeNode;

// The most nodes a list, and so a tree file or a copy, can carry: `count`
// is 16 bits wide and the sentinel takes one of the 65535 entries.
inline constexpr int kMaxTreeNodes = 65534;

// The deepest tree accepted from a file or the clipboard.  Qt's own view
// code recurses once per generation, so an unbounded chain would crash it.
inline constexpr int kMaxGenerations = 1000;

// Entry state of a fresh entry and of the sentinel; 0x08 marks a node that
// carried the drop highlight when it was saved.
inline constexpr quint32 kFreshEntryState = 0x20;
inline constexpr quint32 kDropHighlightedState = 0x08;

struct TreeItemEntry {
    quint16 childCount = 0;   // direct children; in the sentinel, the top-level entries
    TreeNode* item = nullptr; // the node read from or built as; valid while the tree is unchanged
    quint32 state = 0;
    CodePageText text; // bare name, without the generation prefix
    qint32 personId = 0;

    quint16 textLength() const { return static_cast<quint16>(text.size()); }
};

// A tree or subtree flattened in pre-order behind a sentinel entry: the
// transfer format between the control, the tree files and the copy buffer.
class TreeItemList {
public:
    // Clears the list, then makes room for n + 1 fresh entries (state 0x20,
    // all else zero) with `count` 0.  False when n is negative or more than
    // kMaxTreeNodes, or when there is no memory.
    bool Allocate(int n);

    // Frees every entry and text; `entries` becomes empty.
    void Clear();

    // The generation of each entry 1..count (index 0 is the sentinel's 0),
    // derived from the child counts alone.  Empty when the child counts do
    // not describe exactly `count` entries or more entries than exist.
    std::vector<int> Levels() const;

    // True when the child counts describe exactly `count` entries.  Cheaper
    // than Levels() for a caller that needs no generations.
    bool IsConsistent() const;

    // The deepest generation of a consistent list, 0 when it is empty.
    int MaxLevel() const;

    quint16 count = 0;
    std::vector<TreeItemEntry> entries;
};
