/*
 * Fills an index with names in no useful order and compares the lines it gives back under both
 * orders. Each line is flattened to its text and page so that lists can be compared whole.
 */
#include "NameIndex.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList Texts(const std::vector<NameIndex::Line>& lines) {
    QStringList texts;
    for (const NameIndex::Line& line : lines)
        texts << QStringLiteral("%1 %2").arg(line.text).arg(line.page);
    return texts;
}

} // namespace

TEST(NameIndexTest, OrdersNamesByPinyinOrByStrokesAndTellsHomonymsApart) {
    NameIndex index;
    // The two 王文 differ in generation and father, and those are what the index prints to tell them
    // apart; a name that occurs once gets no such note.
    index.Add(QStringLiteral("王文"), {}, {}, 2, QStringLiteral("王德"), 4);
    index.Add(QStringLiteral("林德厚"), QStringLiteral("仁甫"), QStringLiteral("松溪"), 1, {}, 1);
    index.Add(QStringLiteral("欧阳修"), {}, {}, 3, QStringLiteral("欧阳观"), 7);
    index.Add(QStringLiteral("王文"), {}, {}, 3, QStringLiteral("王武"), 9);
    index.Add(QStringLiteral("丁一"), {}, {}, 1, {}, 2);
    // A person without a name gets no line, not even for the courtesy name.
    index.Add({}, QStringLiteral("不印"), {}, 1, {}, 2);
    // 丁 ding, 林 lin, 欧 ou, 仁 ren, 松 song, 王 wang.
    EXPECT_EQ(
        Texts(index.Lines(IndexOrder::Pinyin)),
        (QStringList{QStringLiteral("丁一 2"), QStringLiteral("林德厚 1"),
                     QStringLiteral("欧阳修 7"), QStringLiteral("仁甫（林德厚字） 1"),
                     QStringLiteral("松溪（林德厚号） 1"), QStringLiteral("王文（二世，王德子） 4"),
                     QStringLiteral("王文（三世，王武子） 9")}));
    // 丁 2 strokes, 王 and 仁 4, 松 8 (林 8 too, after it in the collation), 欧 8.
    const QStringList strokes = Texts(index.Lines(IndexOrder::Strokes));
    // Five named entries, and two more lines for the 字 and 号 of 林德厚.
    ASSERT_EQ(strokes.size(), 7);
    EXPECT_EQ(strokes.front(), QStringLiteral("丁一 2"));
    EXPECT_LT(strokes.indexOf(QStringLiteral("王文（二世，王德子） 4")),
              strokes.indexOf(QStringLiteral("林德厚 1")));
    EXPECT_LT(strokes.indexOf(QStringLiteral("仁甫（林德厚字） 1")),
              strokes.indexOf(QStringLiteral("松溪（林德厚号） 1")));
}
