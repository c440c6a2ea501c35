/*
 * Checks the wording of a person's paragraph in two ways. The first test goes the whole way, from
 * a tree and a details source through PersonEntries to PersonParagraph, to see that kinship is
 * worked out correctly. The second fills a PersonEntry by hand, so that it tests the phrasing
 * alone, with as many fields set as possible.
 */
#include "PersonEntries.h"
#include "BookTestTrees.h"
#include "BookTree.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Drops the weight of each piece, as these tests compare wording only.
QString Joined(const std::vector<TextPiece>& pieces) {
    QString text;
    for (const TextPiece& piece : pieces)
        text += piece.text;
    return text;
}

PersonSpouse Spouse(const char* role, const char* surname, const char* given, const char* origin) {
    PersonSpouse spouse;
    spouse.role = QString::fromUtf8(role);
    spouse.surname = QString::fromUtf8(surname);
    spouse.givenName = QString::fromUtf8(given);
    spouse.origin = QString::fromUtf8(origin);
    return spouse;
}

} // namespace

TEST(PersonEntriesTest, TellsSonsFromDaughtersMothersAndHeirsAtBothNodes) {
    // 林承业 (person 3), born to 林文远, is heir to his uncle 林文达 too: his
    // second node, under 林文达, is "3/2".
    TreeItemList list = ListOf(
        {{1, "林德厚"}, {2, "林文远"}, {3, "林承业"}, {2, "林秀英"}, {2, "林文达"}, {3, "林承业"}});
    // The last node takes the id of the third, which makes them two places of one person. Both
    // then fetch the same details, yet their paragraphs must differ.
    list.entries[6].personId = 3;
    const std::optional<BookTree> tree = BookTree::FromItemList(list);
    ASSERT_TRUE(tree);
    std::map<qint32, PersonDetails> details;
    details[1].record.spouses = {Spouse("", "王氏", "", ""), Spouse("", "李氏", "", "")};
    // The mother is a zero-based index into the father's spouses: 0 is 王氏 and 1 is 李氏. 林秀英 has
    // none set, and so gets no note in her father's list.
    details[2].record.mother = 0;
    details[5].record.mother = 1;
    details[4].record.sex = PersonSex::Female;
    details[4].record.spouses = {Spouse("", "陈", "文华", "龙溪")};
    // The path names the node under the uncle, not a person id. From it the first node's paragraph
    // gets 出嗣叔父林文达为嗣, and the second gets 本生父林文远.
    details[3].record.lineage = {{QStringLiteral("出嗣"), QStringLiteral("3/2")}};
    PersonEntries entries(*tree, [&details](qint32 id) { return details[id]; });
    QStringList paragraphs;
    // Generation by generation, as the record goes.
    for (int person : {0, 1, 3, 4, 2, 5})
        paragraphs << Joined(PersonParagraph(entries.Entry(person), {}));
    // Sons are ranked among sons only, so 林文达 is 次子 although a sister stands before him. The
    // second wife has no typed role and becomes 继配.
    const QStringList expected = {
        QStringLiteral("林德厚。配王氏；继配李氏。"
                       "子二：林文远（王出）、林文达（李出）；女一：林秀英，适龙溪陈文华。"),
        QStringLiteral("林文远，林德厚长子。子一：林承业。"),
        QStringLiteral("林秀英，林德厚独女。适龙溪陈文华。"),
        QStringLiteral("林文达，林德厚次子。子一：林承业。"),
        QStringLiteral("林承业，林文远独子。出嗣叔父林文达为嗣。"),
        QStringLiteral("林承业，林文达独子。本生父林文远。"),
    };
    EXPECT_EQ(paragraphs.join(u'|').toStdString(), expected.join(u'|').toStdString());
}

TEST(PersonEntriesTest, PrintsTheWholePerson) {
    PersonEntry entry;
    entry.name = QStringLiteral("林文远");
    entry.father = QStringLiteral("林德厚");
    entry.birthOrder = QStringLiteral("长子");
    // The fields hold encoded bytes while the record holds QString; the paragraph draws on both.
    PersonFields& fields = entry.details.fields;
    fields.birth = QByteArray("1853");
    fields.death = QByteArray("1904");
    fields.burial = QByteArray("X");
    fields.description = QByteArray("Y");
    PersonRecord& record = entry.details.record;
    record.courtesyName = QStringLiteral("致之");
    record.artName = QStringLiteral("松溪");
    record.otherNames = {{QStringLiteral("乳名"), QStringLiteral("阿远")}};
    record.rank = QStringLiteral("三");
    // A typed role such as 侧室 is printed in place of the default 配.
    record.spouses = {Spouse("", "黄氏", "", "龙溪黄公之女"), Spouse("侧室", "李氏", "", "")};
    record.spouses[0].birth = QStringLiteral("1855");
    // A spouse's burial is printed as typed, whereas the person's own gets 葬 in front: X becomes
    // 葬X.
    record.spouses[0].burial = QStringLiteral("与夫合葬");
    // Each kind has its own phrasing: the move joins date, kind and place, the office prints as
    // 任乡约, and the 其他 event is left out.
    record.events = {
        {QStringLiteral("迁居"), QStringLiteral("光绪十年"), QStringLiteral("厦门"), {}},
        {QStringLiteral("任职"), {}, {}, QStringLiteral("乡约")},
        {QStringLiteral("其他"), {}, {}, QStringLiteral("不印")}};
    PersonEntry::Child son;
    son.name = QStringLiteral("林承业");
    // Index 1 is the second spouse, hence 李出 after the son's name.
    son.details.record.mother = 1;
    entry.children = {son};
    entry.heirNotes = {QStringLiteral("兼祧叔父林文达")};
    DateNotes notes;
    // The stub echoes its input, so the expected text shows which date was handed over, the wife's
    // included.
    notes.western = [](const QString& typed, const QString&) {
        return QStringLiteral("公元") + typed + u'年';
    };
    notes.ageAtDeath = [](const QString& birth, const QString& death) {
        return birth.isEmpty() || death.isEmpty() ? QString() : QStringLiteral("享年52岁");
    };
    // The description comes last, after a line break of its own.
    EXPECT_EQ(Joined(PersonParagraph(entry, notes)).toStdString(),
              QStringLiteral("林文远，林德厚长子。字致之，号松溪，乳名阿远，排行三；"
                             "生于1853（公元1853年）；卒于1904（公元1904年）；享年52岁；葬X。"
                             "光绪十年迁居厦门；任乡约。"
                             "配黄氏，龙溪黄公之女，生于1855（公元1855年），与夫合葬；侧室李氏。"
                             "子一：林承业（李出）。兼祧叔父林文达。\nY")
                  .toStdString());
}
