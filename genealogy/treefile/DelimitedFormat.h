#pragma once

#include "TreeFileError.h"

#include <QByteArray>

class TreeItemList;

// The delimited table: one node per line in pre-order, as many columns as
// the tree has levels, separated by one delimiter byte, the name (code
// page) in the column of its level and the other columns empty.  Clipboard
// text is the same table with the tab as delimiter.  Person ids and states
// are not stored.

// Reads the table: lines may end in LF, CRLF or CR, and empty lines are
// skipped, as are rows of delimiters only (spreadsheets export blank rows
// so).  A line's level is 1 + the delimiters at its start, its name the
// last non-empty field; a name that holds the delimiter stands in double
// quotes (LastNonEmptyField, AsField), every other name as it is.
// Failures, with the list cleared: TTE_EMPTY for no named line;
// TTE_BAD_LEVEL for a level more than one deeper than the line before (the
// first must be 1) or past kMaxGenerations; TTE_NAME_TOO_LONG for a name
// longer than kMaxNameBytes; TTE_TOO_MANY_NODES past kMaxTreeNodes lines;
// TTE_NO_MEMORY.
TreeFileStatus ParseDelimitedBytes(const QByteArray& bytes, char delimiter, TreeItemList& list);

// The table of `list`, every line ended by "\n"; an empty list gives no
// bytes.  Refuses what LevelsForWriting refuses, leaving `bytes` empty.
TreeFileStatus SerializeDelimited(const TreeItemList& list, char delimiter, QByteArray& bytes);

// The clipboard text of `list`: the table with tabs, lines joined by
// "\r\n" with no line end after the last.  Refuses as SerializeDelimited.
TreeFileStatus SerializeClipboard(const TreeItemList& list, QByteArray& bytes);
