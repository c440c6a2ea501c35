#pragma once

#include "TreeFileError.h"

#include <QByteArray>

class TreeItemList;

// The binary tree file: a little-endian u16 node count N, then N + 1
// records (the sentinel first, then the nodes in pre-order), each u16
// childCount, u16 textLength, textLength name bytes in the code page,
// u32 state, u32 personId.  No header, no padding; an empty tree is zero
// bytes.

// Fills `list` from `bytes`; bytes after the last record are ignored and
// the sentinel record is kept in entry 0 as read.  `largestPersonId` gets
// the largest person id of all records (unsigned comparison), 0 on failure.
// Failures, with the list cleared: TTE_EMPTY for no bytes or a count of 0;
// TTE_TOO_MANY_NODES for a count of 65535; TTE_INVALID_INPUT when the data
// ends inside the count or a record, when the child counts claim more or
// fewer nodes than the file holds, or when the tree is deeper than
// kMaxGenerations; TTE_NO_MEMORY.
TreeFileStatus ParseTreBytes(const QByteArray& bytes, TreeItemList& list, quint32& largestPersonId);

// The file image of `list`, entry 0 written as it stands.  Refuses what
// CheckWritable refuses, leaving `bytes` empty.
TreeFileStatus SerializeTre(const TreeItemList& list, QByteArray& bytes);
