#include "CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, EncodesGbkCharactersAsGbk) {
    EXPECT_EQ(codepage::Encode(QStringLiteral("张氏")), QByteArray("\xD5\xC5\xCA\xCF"));
    EXPECT_EQ(codepage::Encode(QStringLiteral("[3世]")), QByteArray("[3\xCA\xC0]"));
}

TEST(CodePage, CarriesCharactersOutsideGbk) {
    // U+20000, ß, a Hangul syllable and an emoji have no GBK form.
    const QString text = QString::fromUtf8("\xF0\xA0\x80\x80\xC3\x9F\xEA\xB0\x80\xF0\x9F\x98\x80");
    const QByteArray bytes = codepage::Encode(text);
    EXPECT_EQ(bytes.size(), 16); // four-byte GB18030 forms
    EXPECT_EQ(codepage::Decode(bytes), text);
    EXPECT_TRUE(codepage::IsValid(bytes));
}

TEST(CodePage, Utf8RoundTrip) {
    const std::string utf8 = "王五 Wang";
    EXPECT_EQ(codepage::ToUtf8(codepage::FromUtf8(utf8)), utf8);
}

TEST(CodePage, InvalidBytesAreShownReplacedWithoutSwallowingNeighbours) {
    struct Case {
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {QByteArray("A\xD5"), QString::fromUtf8("A\xEF\xBF\xBD")},   // lone trailing lead byte
        {QByteArray("\xD5 A"), QString::fromUtf8("\xEF\xBF\xBD A")}, // lead byte before ASCII
        {QByteArray("\xFF\xD5\xC5"), QString::fromUtf8("\xEF\xBF\xBD张")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codepage::Decode(c.bytes), c.shown) << c.bytes.toHex().constData();
        EXPECT_FALSE(codepage::IsValid(c.bytes));
    }
    EXPECT_TRUE(codepage::IsValid(QByteArray("\xD5\xC5")));
}

TEST(CodePage, FindMarkSkipsSecondBytesOfCharacters) {
    const QByteArray east = codepage::Encode(QStringLiteral("東"));
    ASSERT_EQ(east, QByteArray("\x96\x7C"));
    const QByteArray post = codepage::Encode(QStringLiteral("郵"));
    ASSERT_EQ(post, QByteArray("\xE0\x5D"));

    struct Case {
        QByteArray text;
        std::string mark;
        qsizetype found;
    } cases[] = {
        {east + "|1|", "|", 2}, {post + "]", "]", 2}, {post, "]", -1}, {"a//b", "//", 1},
        {east + "//", "//", 2}, {"\xD5", "|", -1},    {"|", "|", 0},   {"", "|", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codepage::FindMark(c.text, c.mark), c.found) << c.text.toHex().constData();
    EXPECT_EQ(codepage::FindMark("a|b|", "|", 2), 3);
}

} // namespace
