/*
 * Checks the binary tree format against a fixture, damaged copies of it and lists built by hand. A
 * file is a 16-bit count of people, then a record for the sentinel and one per person in
 * pre-order, tied together by child counts. The parser must therefore find the count, the child
 * counts and the byte length in agreement; on failure it leaves an empty list and a largest id of
 * 0. The writer checks its list for the same agreement and leaves no bytes when it refuses.
 */
#include "TreBinaryFormat.h"

#include "TreeFileMessages.h"
#include "TreeListTesting.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Byte offsets in clan.tre.
constexpr int kSentinelChildCount = 2;
// A record takes 12 bytes plus its name. The sentinel starts after the 2-byte count and has no
// name, so the first person starts at 2 + 12 = 14. Names of 4, 4, 4 and 6 bytes then put the last
// person at 14 + 16 + 16 + 16 + 18 = 80.
constexpr int kFirstNodeChildCount = 14;
constexpr int kFirstNodeTextLength = 16;
constexpr int kLastNodeChildCount = 80;
constexpr int kLastNodeTextLength = 82;

// Low byte first: 0x1234 is stored as 34 12. Both at and at + 1 must lie inside the array.
void PutU16(QByteArray& bytes, int at, quint16 value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

std::function<void(QByteArray&)> CutTo(int size) {
    // Captured by value, since the returned function runs after the parameter is gone.
    return [size](QByteArray& b) { b.truncate(size); };
}
std::function<void(QByteArray&)> SetU16(int at, quint16 value) {
    return [=](QByteArray& b) { PutU16(b, at, value); };
}
std::function<void(QByteArray&)> Flip(int at) {
    // Toggles the lowest bit. In the high byte of 张三's child count this turns 2 into 258.
    return [at](QByteArray& b) { b[at] = static_cast<char>(b[at] ^ 0x01); };
}

// One way to spoil the fixture and the outcome expected of it; apply changes the given copy in
// place.
struct Damage {
    const char* what;
    std::function<void(QByteArray&)> apply;
    TREE_TYPE_ERROR error;
    const char* message; // %1 is the path; empty when nothing is shown
};

TEST(TreBinaryFormat, ReadsTheFixture) {
    TreeItemList list;
    quint32 largest = 0;
    ASSERT_TRUE(ParseTreBytes(ReadFixture("clan.tre"), list, largest).ok());
    EXPECT_EQ(Dump(list), Dump(ClanTree()));
    EXPECT_EQ(Shape(list), "1:张三 2:李四 3:王五 2:東方明 1:孙七");
    // The highest person id in the file, which the parser hands back beside the list.
    EXPECT_EQ(largest, 7u);
}

TEST(TreBinaryFormat, WritesTheFixtureByteForByte) {
    QByteArray bytes;
    ASSERT_TRUE(SerializeTre(ClanTree(), bytes).ok());
    EXPECT_EQ(bytes, ReadFixture("clan.tre"));
}

TEST(TreBinaryFormat, DamagedInputIsRefusedWithItsMessage) {
    const QString path = QStringLiteral("/data/张氏.tre");
    // The count leaves out the sentinel: the fixture says 5 and holds six records. With 6 the
    // records run out; with 4 the child counts lead to a person beyond the count. A sentinel claim
    // of 1 leaves 孙七 without a parent. Cut to 95, the 96-byte file lacks the last byte of the last
    // id.
    const Damage damages[] = {
        {"no bytes", CutTo(0), TTE_EMPTY, ""},
        {"count cut in half", CutTo(1), TTE_INVALID_INPUT, "文件%1不是有效的族谱文件，无法打开！"},
        {"count 0", SetU16(0, 0), TTE_EMPTY, ""},
        {"count 65535", SetU16(0, 0xFFFF), TTE_TOO_MANY_NODES, "族谱文件%1超过65534人，无法打开！"},
        {"ends inside the sentinel", CutTo(7), TTE_INVALID_INPUT,
         "文件%1不是有效的族谱文件，无法打开！"},
        {"ends inside a name", CutTo(20), TTE_INVALID_INPUT,
         "文件%1不是有效的族谱文件，无法打开！"},
        {"ends inside the last person id", CutTo(95), TTE_INVALID_INPUT,
         "文件%1不是有效的族谱文件，无法打开！"},
        {"count one more than the records", SetU16(0, 6), TTE_INVALID_INPUT,
         "文件%1不是有效的族谱文件，无法打开！"},
        {"count one less than the child counts claim", SetU16(0, 4), TTE_INVALID_INPUT,
         "文件%1不是有效的族谱文件，无法打开！"},
        {"sentinel claims a node more", SetU16(kSentinelChildCount, 3), TTE_INVALID_INPUT,
         "文件%1不是有效的族谱文件，无法打开！"},
        {"sentinel claims a node fewer", SetU16(kSentinelChildCount, 1), TTE_INVALID_INPUT,
         "文件%1不是有效的族谱文件，无法打开！"},
        {"a leaf claims a child", SetU16(kLastNodeChildCount, 1), TTE_INVALID_INPUT,
         "文件%1不是有效的族谱文件，无法打开！"},
        {"a child count's high byte flipped", Flip(kFirstNodeChildCount + 1), TTE_INVALID_INPUT,
         "文件%1不是有效的族谱文件，无法打开！"},
        {"a name runs past the end", SetU16(kLastNodeTextLength, 0xFFFF), TTE_INVALID_INPUT,
         "文件%1不是有效的族谱文件，无法打开！"},
        {"a name shrunk, shifting every record after it", SetU16(kFirstNodeTextLength, 2),
         TTE_INVALID_INPUT, "文件%1不是有效的族谱文件，无法打开！"},
    };
    for (const Damage& damage : damages) {
        QByteArray bytes = ReadFixture("clan.tre");
        damage.apply(bytes);
        TreeItemList list;
        // A value other than 0, so the check below proves that a failed parse resets it.
        quint32 largest = 99;
        TreeFileStatus failure = ParseTreBytes(bytes, list, largest);
        ASSERT_FALSE(failure.ok()) << damage.what;
        EXPECT_EQ(failure.error(), damage.error) << damage.what;
        const QString expected = QString::fromUtf8(damage.message);
        // An empty text has no %1, and calling arg on it would log a Qt warning, so it is compared
        // as it is.
        EXPECT_EQ(LoadFailureMessage(TREE_TYPE_TRE, failure, path),
                  expected.isEmpty() ? expected : expected.arg(path))
            << damage.what;
        EXPECT_TRUE(list.entries.empty()) << damage.what;
        EXPECT_EQ(list.count, 0) << damage.what;
        EXPECT_EQ(largest, 0u) << damage.what;
    }
}

TEST(TreBinaryFormat, EveryTruncationIsRefused) {
    const QByteArray whole = ReadFixture("clan.tre");
    // Starts at 1 because no bytes at all is a different error, TTE_EMPTY.
    for (int size = 1; size < whole.size(); ++size) {
        TreeItemList list;
        quint32 largest = 0;
        TreeFileStatus failure = ParseTreBytes(whole.left(size), list, largest);
        ASSERT_FALSE(failure.ok()) << size;
        EXPECT_EQ(failure.error(), TTE_INVALID_INPUT) << size;
    }
}

TEST(TreBinaryFormat, IgnoresBytesAfterTheLastRecord) {
    TreeItemList list;
    quint32 largest = 0;
    ASSERT_TRUE(ParseTreBytes(ReadFixture("clan.tre") + "trailing junk", list, largest).ok());
    EXPECT_EQ(Dump(list), Dump(ClanTree()));
}

TEST(TreBinaryFormat, KeepsTheSentinelAsRead) {
    TreeItemList odd = ClanTree();
    odd.entries[0].text = "x";
    odd.entries[0].state = 0x1234;
    odd.entries[0].personId = 9;
    QByteArray bytes;
    ASSERT_TRUE(SerializeTre(odd, bytes).ok());
    TreeItemList list;
    quint32 largest = 0;
    ASSERT_TRUE(ParseTreBytes(bytes, list, largest).ok());
    EXPECT_EQ(Dump(list), Dump(odd));
    EXPECT_EQ(largest, 9u); // every record counts
    // Writing the parsed list again must give the same bytes, so nothing in the sentinel is
    // normalised on the way.
    QByteArray again;
    ASSERT_TRUE(SerializeTre(list, again).ok());
    EXPECT_EQ(again, bytes);
}

TEST(TreBinaryFormat, ComparesPersonIdsUnsigned) {
    // As unsigned, -1 is 0xFFFFFFFF and the largest id; a signed comparison would report 5.
    TreeItemList ids = ListOf({{2, ""}, {0, "A", -1}, {0, "B", 5}});
    QByteArray bytes;
    ASSERT_TRUE(SerializeTre(ids, bytes).ok());
    TreeItemList list;
    quint32 largest = 0;
    ASSERT_TRUE(ParseTreBytes(bytes, list, largest).ok());
    EXPECT_EQ(largest, 0xFFFFFFFFu);
    EXPECT_EQ(list.entries[1].personId, -1);
}

TEST(TreBinaryFormat, KeepsBytesThatAreNoCodePageText) {
    const QByteArray odd("\x81\xFF\x00\x96", 4); // a lone lead byte, 0xFF, NUL, a cut 東
    TreeItemList tree = ListOf({{1, ""}, {0, ""}});
    tree.entries[1].text = odd;
    QByteArray bytes;
    ASSERT_TRUE(SerializeTre(tree, bytes).ok());
    TreeItemList list;
    quint32 largest = 0;
    ASSERT_TRUE(ParseTreBytes(bytes, list, largest).ok());
    EXPECT_EQ(list.entries[1].text, odd);
}

TEST(TreBinaryFormat, AnEmptyTreeIsZeroBytes) {
    TreeItemList cleared;
    TreeItemList allocated;
    ASSERT_TRUE(allocated.Allocate(0));
    for (const TreeItemList* list : {&cleared, &allocated}) {
        QByteArray bytes = "stale";
        ASSERT_TRUE(SerializeTre(*list, bytes).ok());
        EXPECT_TRUE(bytes.isEmpty());
    }
}

TEST(TreBinaryFormat, HoldsTheMostNodesAListCarries) {
    QByteArray bytes;
    ASSERT_TRUE(SerializeTre(Flat(kMaxTreeNodes), bytes).ok());
    // kMaxTreeNodes is 65534, or 0xFFFE, stored low byte first.
    EXPECT_EQ(bytes.left(2), QByteArray("\xFE\xFF", 2));
    TreeItemList list;
    quint32 largest = 0;
    ASSERT_TRUE(ParseTreBytes(bytes, list, largest).ok());
    EXPECT_EQ(list.count, kMaxTreeNodes);
    EXPECT_EQ(list.entries[kMaxTreeNodes].text, QByteArray::number(kMaxTreeNodes));
}

TEST(TreBinaryFormat, RefusesTreesDeeperThanTheGenerationLimit) {
    for (int depth : {kMaxGenerations, kMaxGenerations + 1}) {
        QByteArray bytes;
        ASSERT_TRUE(SerializeTre(Chain(depth), bytes).ok()) << depth; // saving never loses a tree
        TreeItemList list;
        quint32 largest = 0;
        TreeFileStatus failure = ParseTreBytes(bytes, list, largest);
        if (depth <= kMaxGenerations) {
            EXPECT_TRUE(failure.ok());
            EXPECT_EQ(list.MaxLevel(), depth);
        } else {
            ASSERT_FALSE(failure.ok());
            EXPECT_EQ(failure.error(), TTE_INVALID_INPUT);
        }
    }
}

TEST(TreBinaryFormat, WriterRefusesListsItCannotWrite) {
    TreeItemList tooMany;
    // The sentinel plus 65535 people, with count and child count set to agree, so that the size
    // alone is at fault.
    tooMany.entries.resize(kMaxTreeNodes + 2);
    tooMany.entries[0].childCount = kMaxTreeNodes + 1;
    tooMany.count = kMaxTreeNodes + 1;
    TreeItemList longName = ListOf({{1, ""}, {0, ""}});
    longName.entries[1].text = QByteArray(0x10000, 'x');
    TreeItemList emptyButClaiming = ListOf({{1, ""}});
    const struct {
        const char* what;
        // Some rows bind this to the result of ListOf; a temporary bound inside the braces of such
        // an array lives as long as the array.
        const TreeItemList& list;
        TREE_TYPE_ERROR error;
    } cases[] = {
        {"more than 65534 nodes", tooMany, TTE_TOO_MANY_NODES},
        {"child counts claim more", ListOf({{1, ""}, {1, "A"}}), TTE_INVALID_INPUT},
        {"an entry no child count claims", ListOf({{1, ""}, {0, "A"}, {0, "B"}}),
         TTE_INVALID_INPUT},
        {"an empty list whose sentinel claims a node", emptyButClaiming, TTE_INVALID_INPUT},
        {"a name longer than 65535 bytes", longName, TTE_NAME_TOO_LONG},
    };
    for (const auto& c : cases) {
        QByteArray bytes = "stale";
        TreeFileStatus failure = SerializeTre(c.list, bytes);
        ASSERT_FALSE(failure.ok()) << c.what;
        EXPECT_EQ(failure.error(), c.error) << c.what;
        EXPECT_TRUE(bytes.isEmpty()) << c.what;
    }
}

} // namespace
