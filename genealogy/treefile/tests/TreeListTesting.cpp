/*
 * Builds small tree lists for the tests and turns lists back into text that can be compared. The
 * builders allocate first, then fill the entries and set count last. Entry 0 is the sentinel,
 * whose childCount is the number of top-level nodes, and the people follow in preorder from index
 * 1.
 */
#include "TreeListTesting.h"

#include "GbText.h"

#include "CodePage.h"

#include <QFile>

#include <gtest/gtest.h>

// The sentinel's row is not counted, so at least one row is needed: six rows allocate five nodes
// and set count to 5.
TreeItemList ListOf(std::initializer_list<EntryRow> rows) {
    TreeItemList list;
    EXPECT_TRUE(list.Allocate(static_cast<int>(rows.size()) - 1));
    size_t i = 0;
    for (const EntryRow& row : rows) {
        TreeItemEntry& entry = list.entries[i++];
        entry.childCount = static_cast<quint16>(row.childCount);
        entry.text = Gb(row.name);
        entry.personId = row.personId;
        entry.state = row.state;
    }
    list.count = static_cast<quint16>(rows.size() - 1);
    return list;
}

TreeItemList ClanTree() {
    return ListOf({{2, "", 0, 0x20},
                   {2, "张三", 1},
                   {1, "李四", 2},
                   {0, "王五", 3, 0x08},
                   {0, "東方明", 4},
                   {0, "孙七", 7}});
}

TreeItemList Chain(int depth) {
    TreeItemList list;
    EXPECT_TRUE(list.Allocate(depth));
    // Each entry but the last gets one child. A depth of 3 gives the sentinel, n1 and n2 a child
    // each and leaves n3 without.
    for (int i = 0; i < depth; ++i) {
        list.entries[static_cast<size_t>(i)].childCount = 1;
        list.entries[static_cast<size_t>(i) + 1].text = "n" + QByteArray::number(i + 1);
    }
    list.count = static_cast<quint16>(depth);
    return list;
}

TreeItemList Flat(int nodes) {
    TreeItemList list;
    EXPECT_TRUE(list.Allocate(nodes));
    list.entries[0].childCount = static_cast<quint16>(nodes);
    for (int i = 1; i <= nodes; ++i)
        list.entries[static_cast<size_t>(i)].text = QByteArray::number(i);
    list.count = static_cast<quint16>(nodes);
    return list;
}

std::string Shape(const TreeItemList& list) {
    if (list.count == 0)
        return "";
    const std::vector<int> levels = list.Levels();
    if (levels.empty())
        return "<inconsistent>";
    std::string shape;
    for (int i = 1; i <= list.count; ++i) {
        if (i > 1)
            shape += ' ';
        shape += std::to_string(levels[static_cast<size_t>(i)]) + ':' +
                 codepage::ToUtf8(list.entries[static_cast<size_t>(i)].text);
    }
    return shape;
}

std::string Dump(const TreeItemList& list) {
    std::string dump = "count " + std::to_string(list.count) + "\n";
    // Bounded by both sizes, because a list may hold fewer entries than its count implies. Names
    // are dumped as hex, so their stored bytes are compared without any decoding.
    for (size_t i = 0; i <= list.count && i < list.entries.size(); ++i) {
        const TreeItemEntry& e = list.entries[i];
        dump += std::to_string(e.childCount) + " [" + e.text.toHex(' ').toStdString() + "] " +
                std::to_string(e.state) + " " + std::to_string(e.personId) + "\n";
    }
    return dump;
}

QByteArray ReadFixture(const char* name) {
    QFile file(QStringLiteral(KELDO_FIXTURES "/") + QString::fromUtf8(name));
    // ASSERT cannot be used in a function that returns a value; after a failed open the test goes
    // on with empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}
