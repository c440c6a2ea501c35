#pragma once

#include "TreeFileError.h"

#include <vector>

class TreeItemList;

// The most bytes a name can have: an entry's textLength is 16 bits wide.
inline constexpr int kMaxNameBytes = 0xFFFF;

// What every writer checks before it produces a byte: TTE_TOO_MANY_NODES
// for more than kMaxTreeNodes entries, TTE_INVALID_INPUT when the child
// counts do not describe exactly `count` entries, TTE_NAME_TOO_LONG when a
// name (the sentinel's included) is longer than kMaxNameBytes.  A cleared
// list is an empty tree.
TreeFileStatus CheckWritable(const TreeItemList& list);

// CheckWritable, and on success `levels` holds the generation of each entry
// as TreeItemList::Levels() gives it.
TreeFileStatus LevelsForWriting(const TreeItemList& list, std::vector<int>& levels);
