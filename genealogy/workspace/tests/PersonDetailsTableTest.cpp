/*
 * Feeds tab-separated text to ParsePersonDetails and checks the rows or the error text it gives.
 * Good input must fill each field from its own column, and bad input must give no rows and one
 * exact message.
 */
#include "PersonDetailsTable.h"

#include "CodePage.h"

#include <gtest/gtest.h>

namespace {

QByteArray Cp(const char* utf8) {
    return codepage::FromUtf8(utf8);
}

TEST(PersonDetailsTable, ReadsEveryColumnIntoItsField) {
    const QByteArray text =
        "# a comment\r\n"
        "\r\n"
        "7\t林德厚\t道光十二年\t光绪九年\t后山\t陈氏\t道光十五年\t光绪二十年\t合葬\t"
        "字仁甫。\\n育三子。\\\\n\r\n"
        "12\t林文达\t\t\t\t\t\t\t\t\n";
    QString error;
    const auto rows = ParsePersonDetails(text, error);
    ASSERT_TRUE(rows) << error.toStdString();
    ASSERT_EQ(rows->size(), 2u);
    const PersonFields& first = (*rows)[0].fields;
    EXPECT_EQ((*rows)[0].personId, 7);
    EXPECT_EQ(first.personName, Cp("林德厚"));
    EXPECT_EQ(first.birth, Cp("道光十二年"));
    EXPECT_EQ(first.death, Cp("光绪九年"));
    EXPECT_EQ(first.burial, Cp("后山"));
    EXPECT_EQ(first.spouseName, Cp("陈氏"));
    EXPECT_EQ(first.spouseBirth, Cp("道光十五年"));
    EXPECT_EQ(first.spouseDeath, Cp("光绪二十年"));
    EXPECT_EQ(first.spouseBurial, Cp("合葬"));
    EXPECT_EQ(first.description, Cp("字仁甫。\n育三子。\\n"));
    EXPECT_EQ((*rows)[1].personId, 12);
    // Comparing whole structs also proves that the eight empty columns stay empty.
    PersonFields nameOnly;
    nameOnly.personName = Cp("林文达");
    EXPECT_EQ((*rows)[1].fields, nameOnly);
}

TEST(PersonDetailsTable, NamesTheLineOfEveryMalformedRow) {
    const struct {
        QByteArray text;
        const char* error;
    } cases[] = {
        {"1\t甲\t\t\t\t\t\t\t\n", "第1行：有9栏，应为10栏"},
        {"#\n1\t甲\t\t\t\t\t\t\t\t\t\n", "第2行：有11栏，应为10栏"},
        {"0\t甲\t\t\t\t\t\t\t\t\n", "第1行：人员编号“0”不是正整数"},
        {"+3\t甲\t\t\t\t\t\t\t\t\n", "第1行：人员编号“+3”不是正整数"},
        {" 3\t甲\t\t\t\t\t\t\t\t\n", "第1行：人员编号“ 3”不是正整数"},
        {"99999999999\t甲\t\t\t\t\t\t\t\t\n", "第1行：人员编号“99999999999”不是正整数"},
        {"3\t\t\t\t\t\t\t\t\t\n", "第1行：姓名是空的"},
        {"3\t甲\t\t\t\t\t\t\t\t\n\n3\t乙\t\t\t\t\t\t\t\t\n", "第3行：人员编号3出现了两次"},
        {"3\t\xC1\xD6\t\t\t\t\t\t\t\t\n", "文字不是 UTF-8 编码"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(ParsePersonDetails(c.text, error)) << c.error;
        EXPECT_EQ(error.toStdString(), c.error);
    }
}

} // namespace
