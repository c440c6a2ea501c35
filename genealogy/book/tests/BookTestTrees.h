#pragma once

#include "TreeItemList.h"

#include <utility>
#include <vector>

// Trees for the book tests as item lists, names in the code page and
// person ids 1, 2, ... in tree order.

// From (generation, UTF-8 name) pairs in tree order.
TreeItemList ListOf(const std::vector<std::pair<int, const char*>>& persons);

// Every man down to `generations` has `sons` sons: a full tree.
TreeItemList FullTree(int generations, int sons);

// A deterministic clan of `persons` with one to six sons a man, as a
// printed genealogy meets them, some lines dying out.
TreeItemList MixedClan(int persons);

// The example clan of examples/lin-clan.
TreeItemList ExampleClan();
