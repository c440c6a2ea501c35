/*
 * Checks the text form of a genealogy, one JSON object on each line, in both directions.
 * GenealogyLines writes the genealogy's line, then the nodes, then the persons; ReadGenealogyLines
 * takes them in that order and reports the first fault with its line. The tests write a small
 * tree, read it back and write it again, expecting the same bytes. The node keys and the string
 * escaping that the lines depend on are tested on their own first.
 */
#include "GenealogyLines.h"

#include "CodePage.h"
#include "GenealogyNodeKeys.h"
#include "JsonLineWriter.h"

#include <gtest/gtest.h>

namespace {

// One root and its children, one node a label and person id.
TreeItemList FlatTree(const std::vector<std::pair<const char*, qint32>>& children) {
    // entries[0] stands above the tree and has one child, the person 林甲 at entries[1]; the
    // children follow from entries[2]. The count leaves entries[0] out, so three children give a
    // count of 4 and the last index is 4.
    TreeItemList tree;
    EXPECT_TRUE(tree.Allocate(int(children.size()) + 1));
    tree.count = quint16(children.size() + 1);
    tree.entries[0].childCount = 1;
    // The first value is the number of children and the last the person id, so 林甲 is person 1 in
    // all these trees.
    tree.entries[1] = {quint16(children.size()), nullptr, 0, codepage::FromUtf8("林甲"), 1};
    for (size_t i = 0; i < children.size(); ++i) {
        tree.entries[i + 2].text = codepage::FromUtf8(children[i].first);
        tree.entries[i + 2].personId = children[i].second;
    }
    return tree;
}

TEST(GenealogyNodeKeysTest, LaterNodesOfAPersonCountOn) {
    // Person 5 has the nodes at entries 2, 4 and 6, which become "5", "5/2" and "5/3". Nodes
    // without a person share the id 0 and are counted in the same way. The entry above the tree
    // gets an empty key.
    const TreeItemList tree =
        FlatTree({{"林乙", 5}, {"林丙", 7}, {"林乙", 5}, {"无名", 0}, {"林乙", 5}, {"无名", 0}});
    EXPECT_EQ(GenealogyNodeKeys(tree), (std::vector<QString>{{},
                                                             QStringLiteral("1"),
                                                             QStringLiteral("5"),
                                                             QStringLiteral("7"),
                                                             QStringLiteral("5/2"),
                                                             QStringLiteral("0"),
                                                             QStringLiteral("5/3"),
                                                             QStringLiteral("0/2")}));
}

TEST(JsonLineWriterTest, StringsAreEscapedAsJsonWants) {
    const struct {
        QString text;
        QByteArray json;
    } cases[] = {
        {QStringLiteral("林氏"), "\"林氏\""},
        {QStringLiteral("a\"b\\c"), R"("a\"b\\c")"},
        {QStringLiteral("一\n二\r\t"), R"("一\n二\r\t")"},
        {QString(QChar(1)) + QChar(0x1f), R"("\u0001\u001f")"},
        {QStringLiteral("𠀀"), "\"𠀀\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonLineWriter::String(c.text), c.json) << c.json.constData();
}

// A node labelled unlike its person's first node, and a node without a
// person, keep their labels through the text.
TEST(GenealogyLinesTest, LabelsOfEveryNodeComeBack) {
    GenealogyContent content;
    // The first node of person 5 has the person's own name, so its line needs none. The second
    // differs and carries "name", as does the node with person 0, which has no person line to take
    // a name from.
    content.tree = FlatTree({{"林乙", 5}, {"林乙（嗣）", 5}, {"无名", 0}});
    const QByteArray text = GenealogyLines(content, QStringLiteral("林氏"));
    EXPECT_EQ(
        text,
        QByteArray(
            R"({"genealogy":"林氏","generation_poem":"","poem_start":1,"sources":[],"hall_name":"","compiled":"","editors":"","preface":"","conventions":""}
{"node":"1","parent":null,"person":1}
{"node":"5","parent":"1","person":5}
{"node":"5/2","parent":"1","person":5,"name":"林乙（嗣）"}
{"node":"0","parent":"1","person":0,"name":"无名"}
{"person":1,"name":"林甲","sex":"男","courtesy_name":"","art_name":"","other_names":[],"rank":"","branch":"","residence":"","birth":"","death":"","burial":"","living":null,"privacy":"公开","description":"","spouses":[],"mother":null,"lineage":[],"events":[],"citations":[]}
{"person":5,"name":"林乙","sex":"男","courtesy_name":"","art_name":"","other_names":[],"rank":"","branch":"","residence":"","birth":"","death":"","burial":"","living":null,"privacy":"公开","description":"","spouses":[],"mother":null,"lineage":[],"events":[],"citations":[]}
)"));
    GenealogyContent read;
    QString name;
    ASSERT_TRUE(ReadGenealogyLines(text, read, name).ok());
    EXPECT_EQ(name, QStringLiteral("林氏"));
    ASSERT_EQ(read.tree.count, 4);
    // Runs up to and including the count, because entries[0] is compared as well.
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(read.tree.entries[size_t(i)].text, content.tree.entries[size_t(i)].text) << i;
        EXPECT_EQ(read.tree.entries[size_t(i)].personId, content.tree.entries[size_t(i)].personId);
        EXPECT_EQ(read.tree.entries[size_t(i)].childCount,
                  content.tree.entries[size_t(i)].childCount);
    }
    // The person lines hold nothing but a name and default values, so reading them must not create
    // records that the content never had.
    EXPECT_TRUE(read.records.empty());
    // Writing what was read gives the same bytes, so a round trip leaves no differences in a file
    // under version control.
    EXPECT_EQ(GenealogyLines(read, name), text);
}

// The regimes a genealogy sets are named at the end of its line.
TEST(GenealogyLinesTest, TheRegimesSetComeBack) {
    GenealogyContent content;
    // No children: the tree is 林甲 alone, which is enough because only the genealogy's line matters
    // here.
    content.tree = FlatTree({});
    content.genealogy.dateRegimes = {QStringLiteral("明"), QStringLiteral("清")};
    const QByteArray text = GenealogyLines(content, QStringLiteral("林氏"));
    // The key date_regimes is written only when regimes are set; the test above has none and its
    // line ends with "conventions". The names are joined by "、" into one string.
    EXPECT_TRUE(text.startsWith(R"({"genealogy":"林氏","generation_poem":"","poem_start":1,)"
                                R"("sources":[],"hall_name":"","compiled":"","editors":"",)"
                                R"("preface":"","conventions":"","date_regimes":"明、清"})"
                                "\n"))
        << text.constData();
    GenealogyContent read;
    QString name;
    ASSERT_TRUE(ReadGenealogyLines(text, read, name).ok());
    EXPECT_EQ(read.genealogy, content.genealogy);
    EXPECT_EQ(GenealogyLines(read, name), text);
}

TEST(GenealogyLinesTest, WhatIsMissingIsToldWithItsLine) {
    const QByteArray head = R"({"genealogy":"林氏"})"
                            "\n"
                            R"({"node":"1","parent":null,"person":1})"
                            "\n";
    const struct {
        QByteArray text;
        int line;
        const char* told;
    } cases[] = {
        {"", 1, "缺少族谱行"},
        {head, 2, "这个结点的人员 1 没有人员行"},
        {head + R"({"person":1,"living":"yes"})", 3, "人员行的“living”必须是true、false 或 null"},
        {head + R"({"person":1,"spouses":{}})", 3, "人员行的“spouses”必须是数组"},
        {head + R"({"person":1,"mother":-1})", 3, "必须是 0 到"},
        {head + R"({"person":1})" + "\n" + R"({"node":"2","parent":"1","person":2})", 4,
         "结点行在人员行之后"},
        {head + R"({"person":2})", 3, "人员 2 在树中没有结点"},
        {head + "[1]", 3, "不是 JSON 对象"},
        // What git leaves of a conflict: each marker is told as one, the
        // first of them on its line.
        {head + "<<<<<<< HEAD\n" + R"({"person":1})", 3, "git 合并冲突的标记 <<<<<<<："},
        {head + "=======", 3, "git 合并冲突的标记 =======："},
        {head + "||||||| 初修", 3, "git 合并冲突的标记 |||||||："},
        {head + R"({"person":1})" + "\n>>>>>>> 二房", 4, "git 合并冲突的标记 >>>>>>>："},
    };
    for (const auto& c : cases) {
        GenealogyContent content;
        QString name;
        const GenealogyLinesReading reading = ReadGenealogyLines(c.text, content, name);
        EXPECT_EQ(reading.line, c.line) << c.told;
        EXPECT_TRUE(reading.error.contains(QString::fromUtf8(c.told)))
            << reading.error.toStdString();
        // Both were empty before the call, and a failed reading must leave them so, not filled
        // with the lines read before the fault.
        EXPECT_EQ(content.tree.count, 0);
        EXPECT_TRUE(name.isEmpty());
    }
}

} // namespace
