/*
 * Checks the table behind TreeFormats(): the lookup by path, the file dialog filters and each
 * row's reader. The round trip loops over the table itself, so a row added later is tested without
 * a change here.
 */
#include "TreeFormats.h"

#include "TreeFiles.h"
#include "TreeItemList.h"
#include "TreeListTesting.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(TreeFormats, FollowTheExactExtension) {
    const struct {
        const char* path;
        TREE_TYPE format;
    } cases[] = {
        {"a.tre", TREE_TYPE_TRE}, {"a.idt", TREE_TYPE_IDT},      {"a.csv", TREE_TYPE_CSV},
        {"a.CSV", TREE_TYPE_TRE}, {"family.txt", TREE_TYPE_TRE}, {"x.csv/abc", TREE_TYPE_TRE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TreeFormatOfPath(QString::fromUtf8(c.path)).type, c.format) << c.path;
    EXPECT_EQ(
        TreeFileFilters(),
        (QStringList{QStringLiteral("族谱文件 (*.tre)"), QStringLiteral("缩进文件 (*.idt)"),
                     QStringLiteral("逗号分隔文件 (*.csv)"), QStringLiteral("所有文件 (*.*)")}));
    // The index must keep pointing at the CSV row if the rows are reordered.
    EXPECT_EQ(TreeFormats()[kDelimitedFilterIndex].type, TREE_TYPE_CSV);
}

// Each row's writer and reader agree, and only the rows that say so bring
// the person ids back.
TEST(TreeFormats, EveryRowReadsBackWhatItWrites) {
    QTemporaryDir dir;
    // The ids 41 and 42 differ from the positions 1 and 2, so a reader that numbered persons
    // itself would be noticed.
    const TreeItemList written = ListOf({{1, ""}, {1, "甲", 41}, {0, "乙", 42}});
    for (const TreeFormatRow& row : TreeFormats()) {
        // The type's number serves as the extension, giving each row its own file; the format is
        // passed explicitly, not taken from the path.
        const QString path = dir.filePath(QStringLiteral("tree.%1").arg(row.type));
        ASSERT_TRUE(WriteTreeFormat(row.type, path, ';', written).ok()) << row.type;
        TreeItemList read;
        quint32 largest = 0;
        ASSERT_TRUE(row.read(path, ';', read, largest).ok()) << row.type;
        EXPECT_EQ(Shape(read), "1:甲 2:乙") << row.type;
        EXPECT_EQ(read.entries[2].personId, row.keepsPersonIds ? 42 : 0) << row.type;
        EXPECT_EQ(largest, row.keepsPersonIds ? 42u : 0u) << row.type;
    }
    EXPECT_EQ(FindTreeFormat(static_cast<TREE_TYPE>(3)), nullptr);
}

} // namespace
