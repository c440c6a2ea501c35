/*
 * Checks the outline format, in which a line holds a dotted number, a tab and a name. The reader
 * takes the level from how many parts the number has and ignores its digits; the writer works out
 * the numbers from the tree. Structural faults, empty input and too much depth share
 * TTE_INVALID_INPUT on reading, while an overlong name and too many people have errors of their
 * own. Reading is bounded by kMaxGenerations and writing by kMaxIndentLevels.
 */
#include "IndentFormat.h"

#include "TreeFileMessages.h"
#include "TreeListTesting.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr char kClanShape[] = "1:张三 2:李四 3:王五 2:東方明 1:孙七";

TEST(IndentFormat, ReadsLfAndCrlfFixturesAlike) {
    for (const char* fixture : {"clan-lf.idt", "clan-crlf.idt"}) {
        TreeItemList list;
        ASSERT_TRUE(ParseIndentBytes(ReadFixture(fixture), list).ok()) << fixture;
        EXPECT_EQ(Shape(list), kClanShape) << fixture;
        for (const TreeItemEntry& entry : list.entries)
            EXPECT_EQ(entry.personId, 0) << fixture;
    }
}

// A line counts when it has two tokens separated by tabs, the number and the name. "9.9.9" after
// "1.2.3" has three parts as well, so D becomes a sibling of C. Tabs in front of the number are
// skipped, but spaces inside or after the name stay part of it.
TEST(IndentFormat, ReadsLinesAsTheOutlineSays) {
    const struct {
        const char* what;
        const char* text;
        const char* shape;
    } cases[] = {
        {"a child and a sibling", "1.\tA\n1.1\tB\n2.\tC\n", "1:A 2:B 1:C"},
        {"a line without a tab adds nothing", "1.\tA\nstray words\n1.1\tB\n", "1:A 2:B"},
        {"a number alone adds nothing", "1.\tA\n1.1\t\n", "1:A"},
        {"digits are not checked", "1.\tA\n1.1\tB\n1.2.3\tC\n9.9.9\tD\n", "1:A 2:B 3:C 3:D"},
        {"further tokens are ignored", "1.\tA\tnote\tmore\n", "1:A"},
        {"runs of tabs count as one", "\t\t1.\t\t张三\t\n", "1:张三"},
        {"climbing several levels at once", "1.\tA\n1.1\tB\n1.1.1\tC\n2.\tD\n", "1:A 2:B 3:C 1:D"},
        {"no line end after the last line", "1.\tA\n1.1\tB", "1:A 2:B"},
        {"lone carriage returns end lines too", "1.\tA\r1.1\tB\r", "1:A 2:B"},
        {"spaces belong to the name", "1.\t张 三 \n", "1:张 三 "},
    };
    for (const auto& c : cases) {
        TreeItemList list;
        TreeFileStatus failure = ParseIndentBytes(Gb(c.text), list);
        EXPECT_TRUE(failure.ok()) << c.what;
        EXPECT_EQ(Shape(list), c.shape) << c.what;
    }
}

TEST(IndentFormat, RefusesWhatIsNoOutline) {
    const QString path = QStringLiteral("/data/a.idt");
    // A first line "1.1" is on level 2 and has no parent, and "1.1.1" after "1." jumps from 1 to
    // 3. 0x10000 is 65536 bytes, one past the longest name.
    const struct {
        const char* what;
        QByteArray text;
        TREE_TYPE_ERROR error;
        const char* message;
    } cases[] = {
        {"no bytes", "", TTE_INVALID_INPUT, "缩进文件%1无效或是空的，无法打开！"},
        {"no named line", "1.\n\nwords\n", TTE_INVALID_INPUT, "缩进文件%1无效或是空的，无法打开！"},
        {"first line below the top", "1.1\tA\n", TTE_INVALID_INPUT,
         "缩进文件%1无效或是空的，无法打开！"},
        {"a level skipped", "1.\tA\n1.1.1\tB\n", TTE_INVALID_INPUT,
         "缩进文件%1无效或是空的，无法打开！"},
        {"a name longer than an entry holds", "1.\t" + QByteArray(0x10000, 'x') + "\n",
         TTE_NAME_TOO_LONG, "%1中有一个名字长于65535字节，族谱文件容纳不下，无法打开！"},
    };
    for (const auto& c : cases) {
        // A filled list gives the last check its meaning: the parser must drop the old entries
        // when it fails.
        TreeItemList list = ClanTree();
        TreeFileStatus failure = ParseIndentBytes(c.text, list);
        ASSERT_FALSE(failure.ok()) << c.what;
        EXPECT_EQ(failure.error(), c.error) << c.what;
        EXPECT_EQ(LoadFailureMessage(TREE_TYPE_IDT, failure, path),
                  QString::fromUtf8(c.message).arg(path))
            << c.what;
        EXPECT_TRUE(list.entries.empty()) << c.what;
    }
}

// An outline of `depth` generations, one node each.
QByteArray ChainOutline(int depth) {
    QByteArray text = "1.\tn1\n";
    // Kept without the closing dot that the first line has, so that ".1" can be appended: depth 3
    // gives 1., 1.1 and 1.1.1.
    QByteArray number = "1";
    for (int level = 2; level <= depth; ++level) {
        number += ".1";
        text += number + "\tn" + QByteArray::number(level) + "\n";
    }
    return text;
}

TEST(IndentFormat, ReadsTheGenerationLimitAndNoDeeper) {
    TreeItemList list;
    ASSERT_TRUE(ParseIndentBytes(ChainOutline(kMaxGenerations), list).ok());
    EXPECT_EQ(list.MaxLevel(), kMaxGenerations);
    TreeFileStatus failure = ParseIndentBytes(ChainOutline(kMaxGenerations + 1), list);
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(failure.error(), TTE_INVALID_INPUT);
}

TEST(IndentFormat, RefusesMoreNodesThanAListCarries) {
    QByteArray text;
    for (int i = 0; i <= kMaxTreeNodes; ++i)
        text += "1.\tn\n";
    TreeItemList list;
    TreeFileStatus failure = ParseIndentBytes(text, list);
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(failure.error(), TTE_TOO_MANY_NODES);
    EXPECT_EQ(LoadFailureMessage(TREE_TYPE_IDT, failure, QStringLiteral("a.idt")),
              QStringLiteral("缩进文件a.idt超过65534人，无法打开！"));
    // Cuts off one whole line, which is 5 bytes with its tab and line end, and so leaves exactly
    // the permitted number. The list from the failed parse is used again.
    text.chop(5);
    EXPECT_TRUE(ParseIndentBytes(text, list).ok());
    EXPECT_EQ(list.count, kMaxTreeNodes);
}

// A number is the parent's number plus the place among the siblings, so counting must restart
// under a new parent: Z is 1.2.1 although Y before it was 1.1.2.
TEST(IndentFormat, WritesOutlineNumbersThatRestartBelowEachParent) {
    // A (B (X, Y), C (Z)), D
    TreeItemList tree =
        ListOf({{2, ""}, {2, "A"}, {2, "B"}, {0, "X"}, {0, "Y"}, {1, "C"}, {0, "Z"}, {0, "D"}});
    QByteArray bytes;
    ASSERT_TRUE(SerializeIndent(tree, bytes).ok());
    EXPECT_EQ(bytes, "1.\tA\n1.1\tB\n1.1.1\tX\n1.1.2\tY\n1.2\tC\n1.2.1\tZ\n2.\tD\n");
}

TEST(IndentFormat, WritesTheFixtureAndReadsItBack) {
    QByteArray bytes;
    ASSERT_TRUE(SerializeIndent(ClanTree(), bytes).ok());
    EXPECT_EQ(bytes, ReadFixture("clan-lf.idt"));
}

TEST(IndentFormat, WritesFortyLevelsAndRefusesFortyOne) {
    TreeItemList deep;
    ASSERT_TRUE(ParseIndentBytes(ReadFixture("deep-40.idt"), deep).ok());
    EXPECT_EQ(deep.MaxLevel(), kMaxIndentLevels);
    QByteArray bytes;
    ASSERT_TRUE(SerializeIndent(deep, bytes).ok());
    EXPECT_EQ(bytes, ReadFixture("deep-40.idt"));

    // Stale content shows that a refused save empties the output, so no partial outline is left in
    // it.
    bytes = "stale";
    TreeFileStatus failure = SerializeIndent(Chain(kMaxIndentLevels + 1), bytes);
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(failure.error(), TTE_TOO_DEEP);
    EXPECT_TRUE(bytes.isEmpty());
    // The message names the limit of 40 and neither the path nor the actual depth.
    EXPECT_EQ(SaveFailureMessage(TREE_TYPE_IDT, failure, QStringLiteral("a.idt"), 41, 41),
              QStringLiteral("缩进文件最多只能有40层！"));
}

TEST(IndentFormat, AnEmptyTreeIsAnEmptyOutline) {
    QByteArray bytes = "stale";
    ASSERT_TRUE(SerializeIndent(TreeItemList(), bytes).ok());
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(IndentFormat, KeepsLongNamesAndBytesThatAreNoCodePageText) {
    const QByteArray longName(0xFFFF, 'x'); // the longest name, far past any old line buffer
    // The third byte is NUL, so the length must be given for the rest to be kept.
    const QByteArray odd("\x81\xFF\x00\x96 end", 8);
    TreeItemList tree = ListOf({{2, ""}, {0, ""}, {0, ""}});
    tree.entries[1].text = longName;
    tree.entries[2].text = odd;
    QByteArray bytes;
    ASSERT_TRUE(SerializeIndent(tree, bytes).ok());
    TreeItemList list;
    ASSERT_TRUE(ParseIndentBytes(bytes, list).ok());
    // Stops here if a person is missing, since the next lines index entries 1 and 2.
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.entries[1].text, longName);
    EXPECT_EQ(list.entries[2].text, odd);
}

TEST(IndentFormat, WriterRefusesAnInconsistentList) {
    QByteArray bytes;
    // The sentinel promises two children and one entry follows.
    TreeFileStatus failure = SerializeIndent(ListOf({{2, ""}, {0, "A"}}), bytes);
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(failure.error(), TTE_INVALID_INPUT);
}

} // namespace
