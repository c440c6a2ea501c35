#pragma once

#include "TreeFileError.h"

#include <QByteArray>

class TreeItemList;

// The indented outline: one node per line in pre-order, its outline number,
// a tab and its name in the code page.  A top-level node's number is its
// position and a dot ("2."), a deeper node's the chain of positions joined
// by dots ("1.2.3").  Person ids and states are not stored.

// The deepest tree the outline is written for.
inline constexpr int kMaxIndentLevels = 40;

// Reads the outline: each line (LF, CRLF or CR ended) is split into tokens at
// tabs; the first token's CountLevel with '.' is the level, the second is
// the name, further tokens are ignored and a line of fewer than two tokens
// adds nothing.  Failures, with the list cleared: TTE_INVALID_INPUT for no
// named line, a level more than one deeper than the line before (the first
// must be 1) or a level past kMaxGenerations; TTE_NAME_TOO_LONG for a name
// longer than kMaxNameBytes; TTE_TOO_MANY_NODES past kMaxTreeNodes lines;
// TTE_NO_MEMORY.
TreeFileStatus ParseIndentBytes(const QByteArray& bytes, TreeItemList& list);

// The outline of `list`, every line ended by "\n"; an empty list gives no
// bytes.  TTE_TOO_DEEP for a tree deeper than kMaxIndentLevels, otherwise
// what LevelsForWriting refuses; `bytes` is then empty.
TreeFileStatus SerializeIndent(const TreeItemList& list, QByteArray& bytes);
