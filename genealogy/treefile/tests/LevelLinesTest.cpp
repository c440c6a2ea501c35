/*
 * Checks the helpers that lead from text to a tree: splitting text into lines, finding a line's
 * level and name, quoting a name, and building a list from levels. Separators are matched by
 * character of the GB encoding and not by byte, since the second byte of 東 equals '|'. Lines pass
 * through LevelLineCollector or go straight to BuildFromLevels, and both refuse a level that does
 * not follow from the one before.
 */
#include "LevelLines.h"

#include "TreeListTesting.h"

#include <gtest/gtest.h>

namespace {

// The level is one more than the number of separators with something after them. "1." ends in its
// dot and stays 1, while in ".." the first dot is followed by the second, which gives 2.
TEST(LevelLines, CountLevelCountsSeparatorsFollowedByMore) {
    const struct {
        const char* text;
        char separator;
        int level;
    } cases[] = {
        {"1.2.3", '.', 3}, {"9.9.9", '.', 3}, {"1.", '.', 1},   {"7", '.', 1},
        {"", '.', 1},      {"..", '.', 2},    {"1.2.", '.', 2}, {"a|b", '|', 2},
        {"東|", '|', 1},   {"東", '|', 1}, // 東 is 96 7C: its second byte is no separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountLevel(Gb(c.text), c.separator), c.level) << c.text;
    // Counting stops one past the limit, which is enough for IsLevelStep to refuse the line.
    EXPECT_EQ(CountLevel(QByteArray(5000, '.') + "x", '.'), kMaxGenerations + 1);
}

// Separators at the end count here when nothing stands before them: ",," is 3, where CountLevel
// would leave out the last one.
TEST(LevelLines, CountLeadingLevelCountsOnlyTheStart) {
    const struct {
        const char* line;
        char separator;
        int level;
    } cases[] = {
        {"A,,", ',', 1},  {",A,", ',', 2}, {",,A", ',', 3},  {",,", ',', 3},
        {"\tA", '\t', 2}, {"|東", '|', 2}, {"東|A", '|', 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountLeadingLevel(Gb(c.line), c.separator), c.level) << c.line;
    EXPECT_EQ(CountLeadingLevel(QByteArray(5000, ','), ','), kMaxGenerations + 1);
}

// "甲,乙 never closes its quote, and in "甲,乙"丙 the closing quote is followed by neither the
// separator nor the line's end. Both are split at the comma as plain text, which gives 乙 and 乙"丙.
TEST(LevelLines, NameIsTheLastNonEmptyField) {
    const struct {
        const char* line;
        char separator;
        const char* name;
    } cases[] = {
        {"张三,,", ',', "张三"},
        {",,王五", ',', "王五"},
        {",a,b,", ',', "b"},
        {",,,", ',', ""},
        {"", ',', ""},
        {"東方|", '|', "東方"},
        {"|東|", '|', "東"},
        {"a|東", '|', "東"},
        {"x\ty", '\t', "y"},
        // A field in quotes is one field only when it holds the separator,
        // as the writer quotes; older files' quoted names stand as they are.
        {"\"甲,乙\",,", ',', "甲,乙"},
        {",\"甲,乙\"", ',', "甲,乙"},
        {"\"号\"\"松溪\"\",戊\",", ',', "号\"松溪\",戊"},
        {"\"己\",", ',', "\"己\""},
        {"\"甲,乙", ',', "乙"},
        {"\"甲,乙\"丙,", ',', "乙\"丙"},
        {"\"甲|東\"|", '|', "甲|東"},
        {"\"東\"|", '|', "\"東\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LastNonEmptyField(Gb(c.line), c.separator), Gb(c.name)) << c.line;
}

// When the separator is the quote itself, a"b comes back unchanged rather than wrapped.
TEST(LevelLines, ANameIsQuotedOnlyWhenItHoldsTheSeparator) {
    const struct {
        const char* name;
        char separator;
        const char* field;
    } cases[] = {
        {"甲,乙", ',', "\"甲,乙\""}, {"甲乙", ',', "甲乙"},
        {"\"己\"", ',', "\"己\""},   {"号\"松溪\",戊", ',', "\"号\"\"松溪\"\",戊\""},
        {"東", '|', "東"}, // 96 7C: the second byte is no separator
        {"a\"b", '"', "a\"b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsField(Gb(c.name), c.separator), Gb(c.field)) << c.name;
}

TEST(LevelLines, TextLineReaderSplitsAtEveryKindOfLineEnd) {
    // The run of mixed line ends before e would make empty lines, which the reader passes over; e
    // itself has no line end and must still come out.
    const QByteArray text("a\nb\r\nc\rd\n\n\r\r\ne");
    TextLineReader lines(text);
    QByteArray line;
    std::vector<QByteArray> seen;
    while (lines.Next(line))
        seen.push_back(line);
    EXPECT_EQ(seen, (std::vector<QByteArray>{"a", "b", "c", "d", "e"}));
}

// The arguments are the previous level and the next, with 0 as the state before the first line.
// The next level must lie between 1 and previous + 1 and may not exceed kMaxGenerations.
TEST(LevelLines, LevelStepsGoAtMostOneDeeper) {
    EXPECT_TRUE(IsLevelStep(0, 1));
    EXPECT_FALSE(IsLevelStep(0, 2));
    EXPECT_FALSE(IsLevelStep(3, 0));
    EXPECT_TRUE(IsLevelStep(3, 4));
    EXPECT_TRUE(IsLevelStep(3, 1));
    EXPECT_FALSE(IsLevelStep(3, 5));
    EXPECT_TRUE(IsLevelStep(kMaxGenerations - 1, kMaxGenerations));
    EXPECT_FALSE(IsLevelStep(kMaxGenerations, kMaxGenerations + 1));
}

TEST(LevelLines, CollectorRefusesLinesThatDoNotFit) {
    // The error given here is reported for a bad level; an overlong name has its own error
    // whatever is passed.
    LevelLineCollector lines(TTE_BAD_LEVEL);
    EXPECT_TRUE(lines.Add(1, "A").ok());
    EXPECT_TRUE(lines.Add(2, "B").ok());
    TreeFileStatus jump = lines.Add(4, "C");
    ASSERT_FALSE(jump.ok());
    EXPECT_EQ(jump.error(), TTE_BAD_LEVEL);
    EXPECT_TRUE(lines.Add(1, QByteArray(0xFFFF, 'n')).ok());
    TreeFileStatus tooLong = lines.Add(1, QByteArray(0x10000, 'n'));
    ASSERT_FALSE(tooLong.ok());
    EXPECT_EQ(tooLong.error(), TTE_NAME_TOO_LONG);
    // Refused lines are not stored: A, B and the 65535-byte name remain.
    EXPECT_EQ(lines.Lines().size(), 3u);
}

TEST(LevelLines, CollectorRefusesMoreLinesThanAListCarries) {
    LevelLineCollector lines(TTE_INVALID_INPUT);
    for (int i = 0; i < kMaxTreeNodes; ++i)
        ASSERT_TRUE(lines.Add(1, "n").ok());
    TreeFileStatus failure = lines.Add(1, "n");
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(failure.error(), TTE_TOO_MANY_NODES);
}

// A child count covers the lines one level deeper until the level falls back: A gets B and C, B
// gets X, D gets E. The sentinel in front counts the top level, A and D, so six lines make seven
// entries.
TEST(LevelLines, BuildFromLevelsGivesChildCountsInPreOrder) {
    const std::vector<LevelLine> lines = {{1, "A"}, {2, "B"}, {3, "X"},
                                          {2, "C"}, {1, "D"}, {2, "E"}};
    TreeItemList list;
    ASSERT_TRUE(BuildFromLevels(lines, list).ok());
    EXPECT_EQ(Dump(list), Dump(ListOf({{2, "", 0, 0x20},
                                       {2, "A", 0, 0x20},
                                       {1, "B", 0, 0x20},
                                       {0, "X", 0, 0x20},
                                       {0, "C", 0, 0x20},
                                       {1, "D", 0, 0x20},
                                       {0, "E", 0, 0x20}})));
}

TEST(LevelLines, BuildFromLevelsRefusesWhatHasNoParent) {
    const struct {
        const char* what;
        std::vector<LevelLine> lines;
        TREE_TYPE_ERROR error;
    } cases[] = {
        {"no lines", {}, TTE_EMPTY},
        {"first line below the top", {{2, "A"}}, TTE_BAD_LEVEL},
        {"a level skipped", {{1, "A"}, {3, "B"}}, TTE_BAD_LEVEL},
        {"level 0", {{1, "A"}, {0, "B"}}, TTE_BAD_LEVEL},
        {"a negative level", {{-1, "A"}}, TTE_BAD_LEVEL},
        {"more lines than a list carries",
         std::vector<LevelLine>(kMaxTreeNodes + 1, LevelLine{1, "n"}), TTE_TOO_MANY_NODES},
    };
    for (const auto& c : cases) {
        // Begins filled to show that failure clears the list, even when there are no lines to
        // build from.
        TreeItemList list = ClanTree();
        TreeFileStatus failure = BuildFromLevels(c.lines, list);
        ASSERT_FALSE(failure.ok()) << c.what;
        EXPECT_EQ(failure.error(), c.error) << c.what;
        EXPECT_TRUE(list.entries.empty()) << c.what;
    }
}

} // namespace
