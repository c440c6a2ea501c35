/*
 * Checks that trees survive being read and written as delimited tables and as the tabbed text used
 * for the clipboard. A row's leading delimiters give the level and its last non-empty field the
 * name. Reading tests parse bytes and compare the list with a "level:name" string from Shape;
 * writing tests start from a list and compare bytes, some with the fixtures that the reading tests
 * use. Refused input must leave an empty list and an error that LoadFailureMessage can turn into
 * text.
 */
#include "DelimitedFormat.h"

#include "TreeFileMessages.h"
#include "TreeFiles.h"
#include "TreeListTesting.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

namespace {

constexpr char kClanShape[] = "1:张三 2:李四 3:王五 2:東方明 1:孙七";

TEST(DelimitedFormat, ReadsTheFixtures) {
    const struct {
        const char* fixture;
        char delimiter;
    } fixtures[] = {{"clan-comma-crlf.csv", ','}, {"clan-pipe.csv", '|'}};
    for (const auto& f : fixtures) {
        TreeItemList list;
        ASSERT_TRUE(ParseDelimitedBytes(ReadFixture(f.fixture), f.delimiter, list).ok())
            << f.fixture;
        EXPECT_EQ(Shape(list), kClanShape) << f.fixture;
        // A table has no column for ids, so 0 is expected throughout, in the sentinel at index 0
        // as well.
        for (const TreeItemEntry& entry : list.entries)
            EXPECT_EQ(entry.personId, 0) << f.fixture;
    }
}

TEST(DelimitedFormat, WritesEveryLineWithAColumnPerLevel) {
    QByteArray bytes;
    ASSERT_TRUE(SerializeDelimited(ClanTree(), '|', bytes).ok());
    EXPECT_EQ(bytes, ReadFixture("clan-pipe.csv"));
    ASSERT_TRUE(SerializeDelimited(ClanTree(), ',', bytes).ok());
    // The deepest name is on level 3, so a row has three columns and two delimiters: both after a
    // level 1 name, one on either side at level 2, both in front at level 3.
    EXPECT_EQ(bytes, Gb("张三,,\n,李四,\n,,王五\n,東方明,\n孙七,,\n"));
    // Drops the final line end first; otherwise split would add an empty last piece, which has no
    // commas and would fail the count.
    for (const QByteArray& line : bytes.chopped(1).split('\n'))
        EXPECT_EQ(line.count(','), 2) << line.toStdString();
}

// The level comes from the start of a row and the name from its end: ",C,D" is level 2 with the
// name D, and "Zhang,Junior," is level 1 with the name Junior. 東 is 96 7C in the GB encoding and
// 7C is also '|', so a plain byte search for the delimiter would cut the character in two.
TEST(DelimitedFormat, ReadsLinesAsTheTableSays) {
    const struct {
        const char* what;
        const char* text;
        char delimiter;
        const char* shape;
    } cases[] = {
        {"empty lines are ignored", "A,,\n\n\n,B,\n", ',', "1:A 2:B"},
        {"rows of delimiters only are blank rows", "A,,\n,,\n,B,\n,,,,\n", ',', "1:A 2:B"},
        {"a name with the delimiter keeps its last part", "Zhang,Junior,\n", ',', "1:Junior"},
        {"the name is the last non-empty field", "A,B,\n,C,D\n", ',', "1:B 2:D"},
        {"no line end after the last line", "A\n,B", ',', "1:A 2:B"},
        {"a level may climb several at once", "A\n,B\n,,C\nD\n", ',', "1:A 2:B 3:C 1:D"},
        {"東 before the delimiter stays whole", "東方|\n|東\n", '|', "1:東方 2:東"},
        {"tab as delimiter", "A\t\n\tB\n", '\t', "1:A 2:B"},
    };
    for (const auto& c : cases) {
        TreeItemList list;
        EXPECT_TRUE(ParseDelimitedBytes(Gb(c.text), c.delimiter, list).ok()) << c.what;
        EXPECT_EQ(Shape(list), c.shape) << c.what;
    }
}

TEST(DelimitedFormat, ReadsBlankRowsOfASpreadsheetExport) {
    TreeItemList list;
    ASSERT_TRUE(ParseDelimitedBytes(ReadFixture("blank-rows.csv"), ',', list).ok());
    EXPECT_EQ(Shape(list), "1:张三 2:李四 3:王五");
}

TEST(DelimitedFormat, RefusesWhatIsNoTable) {
    const QString path = QStringLiteral("/data/张氏.csv");
    // The first named row must be on level 1, and a later one at most one level below the row
    // before it: "A,," followed by ",,B" goes from 1 to 3. The long name has 0x10000 = 65536
    // bytes, one more than an entry holds.
    const struct {
        const char* what;
        QByteArray text;
        TREE_TYPE_ERROR error;
        const char* message;
    } cases[] = {
        {"no bytes", "", TTE_EMPTY, "CSV文件%1是空的！"},
        {"only empty lines and blank rows", "\r\n,,\r\n\n", TTE_EMPTY, "CSV文件%1是空的！"},
        {"first line starts with two delimiters", ",,A\n", TTE_BAD_LEVEL,
         "CSV文件%1无效，无法打开！"},
        {"first line starts with a delimiter", ",A,B\n", TTE_BAD_LEVEL,
         "CSV文件%1无效，无法打开！"},
        {"a level skipped", "A,,\n,,B\n", TTE_BAD_LEVEL, "CSV文件%1无效，无法打开！"},
        {"a name longer than an entry holds", QByteArray(0x10000, 'x'), TTE_NAME_TOO_LONG,
         "%1中有一个名字长于65535字节，族谱文件容纳不下，无法打开！"},
    };
    for (const auto& c : cases) {
        // Starts from a filled list, so the emptiness check below proves that the parser cleared
        // it.
        TreeItemList list = ClanTree();
        TreeFileStatus failure = ParseDelimitedBytes(c.text, ',', list);
        ASSERT_FALSE(failure.ok()) << c.what;
        EXPECT_EQ(failure.error(), c.error) << c.what;
        EXPECT_EQ(LoadFailureMessage(TREE_TYPE_CSV, failure, path),
                  QString::fromUtf8(c.message).arg(path))
            << c.what;
        EXPECT_TRUE(list.entries.empty()) << c.what;
    }
}

// `depth` generations, one node each, as a comma table.
QByteArray ChainTable(int depth) {
    // A row on level n gets n - 1 commas in front: depth 3 gives "n", ",n" and ",,n".
    QByteArray text;
    for (int level = 1; level <= depth; ++level)
        text += QByteArray(level - 1, ',') + "n\n";
    return text;
}

TEST(DelimitedFormat, ReadsTheGenerationLimitAndNoDeeper) {
    TreeItemList list;
    ASSERT_TRUE(ParseDelimitedBytes(ChainTable(kMaxGenerations), ',', list).ok());
    EXPECT_EQ(list.MaxLevel(), kMaxGenerations);
    TreeFileStatus failure = ParseDelimitedBytes(ChainTable(kMaxGenerations + 1), ',', list);
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(failure.error(), TTE_BAD_LEVEL);
}

TEST(DelimitedFormat, RefusesMoreNodesThanAListCarries) {
    QByteArray text;
    // Runs up to and including kMaxTreeNodes, which makes 65535 rows where 65534 are allowed.
    for (int i = 0; i <= kMaxTreeNodes; ++i)
        text += "n\n";
    TreeItemList list;
    TreeFileStatus failure = ParseDelimitedBytes(text, ',', list);
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(failure.error(), TTE_TOO_MANY_NODES);
    EXPECT_EQ(LoadFailureMessage(TREE_TYPE_CSV, failure, QStringLiteral("a.csv")),
              QStringLiteral("CSV文件a.csv超过65534人，无法打开！"));
}

TEST(DelimitedFormat, RoundTripsNamesAndShape) {
    // The length is passed because the NUL would otherwise end the array after two bytes.
    const QByteArray odd("\x81\xFF\x00 end", 7); // a lone lead byte, 0xFF, NUL
    TreeItemList tree = ClanTree();
    tree.entries[5].text = odd;
    for (char delimiter : {',', '|', '\t', ';'}) {
        QByteArray bytes;
        ASSERT_TRUE(SerializeDelimited(tree, delimiter, bytes).ok());
        TreeItemList list;
        ASSERT_TRUE(ParseDelimitedBytes(bytes, delimiter, list).ok()) << delimiter;
        EXPECT_EQ(list.Levels(), tree.Levels()) << delimiter;
        for (int i = 1; i <= tree.count; ++i)
            EXPECT_EQ(list.entries[static_cast<size_t>(i)].text,
                      tree.entries[static_cast<size_t>(i)].text)
                << delimiter;
    }
}

// "甲,乙" once came back as "乙": a name holding the delimiter is quoted,
// and every other name is written as before.
TEST(DelimitedFormat, ANameHoldingTheDelimiterSurvivesInQuotes) {
    // The delimiter stands in the middle, at the start and at the end of a name, and beside
    // quotes. 号"松溪",戊 holds a comma, so it is wrapped and its own quotes are doubled; "己" holds
    // none, so its quotes are written untouched.
    const TreeItemList tree = ListOf(
        {{3, ""}, {2, "甲,乙"}, {0, ",丙"}, {0, "丁,"}, {0, "号\"松溪\",戊"}, {0, "\"己\""}});
    QByteArray bytes;
    ASSERT_TRUE(SerializeDelimited(tree, ',', bytes).ok());
    EXPECT_EQ(bytes, Gb("\"甲,乙\",\n,\",丙\"\n,\"丁,\"\n\"号\"\"松溪\"\",戊\",\n\"己\",\n"));
    for (char delimiter : {',', '|', '\t', ';'}) {
        TreeItemList named = tree;
        // Turns the commas inside the names into the delimiter under test, so the names that
        // needed quoting for ',' need it for the others too.
        for (TreeItemEntry& entry : named.entries)
            entry.text.replace(',', QByteArray(1, delimiter));
        ASSERT_TRUE(SerializeDelimited(named, delimiter, bytes).ok()) << delimiter;
        TreeItemList list;
        ASSERT_TRUE(ParseDelimitedBytes(bytes, delimiter, list).ok()) << delimiter;
        EXPECT_EQ(Shape(list), Shape(named)) << delimiter;
    }
}

// The tree table is read back by this program, not by spreadsheets: a name
// a spreadsheet would take for a formula keeps its bytes.
TEST(DelimitedFormat, ANameLikeAFormulaKeepsItsBytes) {
    QByteArray bytes;
    ASSERT_TRUE(SerializeDelimited(ListOf({{2, ""}, {0, "=4+4"}, {0, "@甲"}}), ',', bytes).ok());
    EXPECT_EQ(bytes, Gb("=4+4\n@甲\n"));
}

TEST(DelimitedFormat, AnEmptyTreeIsAnEmptyTable) {
    QByteArray bytes = "stale";
    ASSERT_TRUE(SerializeDelimited(TreeItemList(), ',', bytes).ok());
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(ClipboardText, JoinsTabbedLinesWithCrlfAndNoFinalLineEnd) {
    EXPECT_EQ(WriteClipboardText(ClanTree()), ReadFixture("clan-clipboard.txt"));
    EXPECT_EQ(WriteClipboardText(ListOf({{1, ""}, {0, "A"}})), QByteArray("A"));
    EXPECT_TRUE(WriteClipboardText(TreeItemList()).isEmpty());
}

TEST(ClipboardText, ReadsWhateverLineEndsTheTextHas) {
    // The last variant doubles the line ends and adds one more at the end, so the reader meets
    // empty lines between rows and must skip them.
    const QByteArray texts[] = {
        ReadFixture("clan-clipboard.txt"),
        ReadFixture("clan-clipboard.txt").replace("\r\n", "\n"),
        ReadFixture("clan-clipboard.txt").replace("\r\n", "\r"),
        ReadFixture("clan-clipboard.txt").replace("\r\n", "\r\n\r\n") + "\r\n",
    };
    for (const QByteArray& text : texts) {
        TreeItemList list;
        ASSERT_TRUE(ReadClipboardText(text, list).ok()) << text.toStdString();
        EXPECT_EQ(Shape(list), kClanShape);
    }
}

TEST(ClipboardText, RefusesWhatIsNoTree) {
    const struct {
        const char* what;
        QByteArray text;
        TREE_TYPE_ERROR error;
    } cases[] = {
        {"no text", "", TTE_EMPTY},
        {"only line ends and tabs", "\r\n\t\t\r\n", TTE_EMPTY},
        {"a level skipped", "A\r\n\t\tB", TTE_BAD_LEVEL},
    };
    for (const auto& c : cases) {
        TreeItemList list = ClanTree();
        TreeFileStatus failure = ReadClipboardText(c.text, list);
        ASSERT_FALSE(failure.ok()) << c.what;
        EXPECT_EQ(failure.error(), c.error) << c.what;
        EXPECT_TRUE(list.entries.empty()) << c.what;
        // A failed paste gives no message text, unlike a failed file; there is no path to name, so
        // an empty one is passed.
        EXPECT_TRUE(LoadFailureMessage(TREE_TYPE_CLIPBOARD, failure, {}).isEmpty()) << c.what;
    }
}

TEST(ClipboardText, AnInconsistentListGivesNoText) {
    // The sentinel claims two children but one entry follows. The function returns text and no
    // status, so an empty result is how it refuses.
    EXPECT_TRUE(WriteClipboardText(ListOf({{2, ""}, {0, "A"}})).isEmpty());
}

} // namespace
