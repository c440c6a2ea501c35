/*
 * Checks GenealogyNameLess as a sorting rule for lists and as a comparison of two names. The first
 * test sorts small lists and compares them with the expected order. The second compares pairs in
 * both directions, because a sort gives a repeatable order only when different names never tie.
 */
#include "GenealogyNameOrder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList Sorted(QStringList names) {
    std::sort(names.begin(), names.end(), GenealogyNameLess);
    return names;
}

QStringList Names(std::initializer_list<const char*> utf8) {
    QStringList names;
    for (const char* name : utf8)
        names.append(QString::fromUtf8(name));
    return names;
}

// 林氏第2支 must come before 林氏第10支, although a comparison by character would put '1' before '2'.
TEST(GenealogyNameOrder, ChineseNamesGoByPinyinNumbersByValue) {
    struct Case {
        QStringList names;
        QStringList order;
    } cases[] = {
        // By code point: 张 5F20, 李 674E, 王 738B, 赵 8D75, 陈 9648.
        {Names({"张氏", "李氏", "王氏", "赵氏", "陈氏"}),
         Names({"陈氏", "李氏", "王氏", "张氏", "赵氏"})},
        {Names({"林氏第10支", "林氏第2支", "林氏"}), Names({"林氏", "林氏第2支", "林氏第10支"})},
        {Names({"欧阳氏", "欧氏"}), Names({"欧氏", "欧阳氏"})},
        {Names({}), Names({})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sorted(c.names), c.order) << c.names.join(QLatin1Char(',')).toStdString();
}

// Names the collation holds equal still have one order, whichever comes first.
TEST(GenealogyNameOrder, NoTwoDifferentNamesTie) {
    const QStringList pairs[] = {
        {QStringLiteral("abc"), QStringLiteral("ABC")},
        {QString::fromUtf8("张氏"), QString::fromUtf8("张氏")},
        {QStringLiteral("a1"), QStringLiteral("a01")},
    };
    for (const QStringList& pair : pairs) {
        const bool forward = GenealogyNameLess(pair[0], pair[1]);
        const bool backward = GenealogyNameLess(pair[1], pair[0]);
        // Different names must be less in exactly one direction. Equal names give false both ways,
        // as std::sort requires of its comparison.
        EXPECT_EQ(forward || backward, pair[0] != pair[1]) << pair[0].toStdString();
        EXPECT_FALSE(forward && backward) << pair[0].toStdString();
    }
}

} // namespace
