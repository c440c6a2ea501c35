#pragma once

#include "GbText.h"
#include "TreeItemList.h"

#include <QByteArray>

#include <initializer_list>
#include <string>

// Lists and fixtures for the tree-file tests.

struct EntryRow {
    int childCount;
    const char* name; // UTF-8, stored in the code page
    qint32 personId = 0;
    quint32 state = 0;
};

// A list of the rows, sentinel first, taken as they stand.
TreeItemList ListOf(std::initializer_list<EntryRow> rows);

// 张三 (李四 (王五), 東方明), 孙七: the tree every fixture holds.
TreeItemList ClanTree();

// One node per generation, `depth` generations; or `nodes` top-level nodes.
TreeItemList Chain(int depth);
TreeItemList Flat(int nodes);

// "1:张三 2:李四 ..." (level:name in UTF-8 per entry), "<inconsistent>" for a
// list whose child counts do not add up, "" for an empty one.
std::string Shape(const TreeItemList& list);

// Every field of entries 0..count, as a comparable text.
std::string Dump(const TreeItemList& list);

QByteArray ReadFixture(const char* name);
