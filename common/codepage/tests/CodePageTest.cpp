#include "CodePage.h"

#include <gtest/gtest.h>

#include <vector>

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

// Decode reads most texts through the table of two-byte characters; it
// must read them as iconv does.
TEST(CodePage, DecodeReadsEveryTextAsIconvDoes) {
    std::vector<QByteArray> texts;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x30; trail <= 0xFF; ++trail)
            texts.push_back(QByteArray("a") + char(lead) + char(trail) + "b");
    for (const char* mixed : {
             "\xD5\xC5\xC8\xFD 1765",    // two-byte characters and ASCII
             "\x81\x30\x81\x30\xD5\xC5", // a four-byte character first
             "\xD5\xC5\x95\x32\x82\x36", // one outside the basic plane last
             "\xD5\xC5\x80\xFF",
             "\xA1",
             "",
         })
        texts.emplace_back(mixed);
    for (const QByteArray& text : texts)
        ASSERT_EQ(codepage::Decode(text),
                  QString::fromStdString(codepage::ToUtf8ThroughIconv(text)))
            << text.toHex().constData();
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

// 张 is D5 C5; U+20000 is the four-byte 95 32 82 36.
const QByteArray kZhang("\xD5\xC5");
const QByteArray kFour("\x95\x32\x82\x36");

TEST(CodePage, CutToBytesKeepsWholeCharacters) {
    struct Case {
        QByteArray text;
        qsizetype maxBytes;
        QByteArray cut;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abc", 3, "abc"},
        {"abc", 2, "ab"},
        {"abc", 0, ""},
        {"", 4, ""},
        {"a" + kZhang, 2, "a"}, // never half a double-byte character
        {"a" + kZhang, 3, "a" + kZhang},
        {kZhang + kZhang, 3, kZhang},
        {"a" + kFour, 4, "a"}, // never part of a four-byte one
        {"a" + kFour, 5, "a" + kFour},
        {kFour + "b", 1, ""},
        {QByteArray("a\xD5"), 2, QByteArray("a\xD5")}, // a cut-off lead byte counts as one
        {QByteArray("\xFF\xFFz"), 2, QByteArray("\xFF\xFF")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codepage::CutToBytes(c.text, c.maxBytes), c.cut)
            << c.text.toHex().constData() << " to " << c.maxBytes;
}

TEST(CodePage, WholeCharactersEndCountsFromTheOffset) {
    const QByteArray text = "ab" + kZhang + kFour + "c";
    struct Case {
        qsizetype from;
        qsizetype maxBytes;
        qsizetype end;
    } cases[] = {
        {0, 100, text.size()},
        {0, 3, 2},
        {2, 1, 2},
        {2, 2, 4},
        {2, 5, 4},
        {2, 6, 8},
        {4, 3, 4},
        {4, 5, 9},
        {8, 1, 9},
        {9, 4, 9},
        {1, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codepage::WholeCharactersEnd(text, c.from, c.maxBytes), c.end)
            << "from " << c.from << " at most " << c.maxBytes;
}

TEST(CodePage, TrimTrailingBlanksTakesTheSixBlanksOfC) {
    struct Case {
        QByteArray text;
        QByteArray trimmed;
    } cases[] = {
        {"name", "name"},
        {"name \t\r\n\v\f", "name"},
        {" \t lead ", " \t lead"}, // leading blanks stay
        {"a b  ", "a b"},
        {"   ", ""},
        {"", ""},
        {"name\x01", "name\x01"},                   // a control byte is no blank
        {QByteArray("x\xA0"), QByteArray("x\xA0")}, // nor a high byte
        {kZhang + " ", kZhang},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codepage::TrimTrailingBlanks(c.text), c.trimmed) << c.text.toHex().constData();
    for (char c : {' ', '\t', '\n', '\r', '\v', '\f'})
        EXPECT_TRUE(codepage::IsBlank(c)) << int(c);
    for (char c : {'a', '\0', '\x1C', '\x85', '\xA0'})
        EXPECT_FALSE(codepage::IsBlank(c)) << int(c);
}

// ToUtf8 and AppendUtf8 look two-byte characters up in a table and leave
// the rest to iconv: whatever the bytes, they must give what iconv gives.
TEST(CodePage, Utf8OfEveryByteAndPairIsWhatIconvGives) {
    for (int first = 0; first < 256; ++first) {
        const QByteArray single(1, static_cast<char>(first));
        ASSERT_EQ(codepage::ToUtf8(single), codepage::ToUtf8ThroughIconv(single)) << first;
        for (int second = 0; second < 256; ++second) {
            const QByteArray pair = single + static_cast<char>(second);
            ASSERT_EQ(codepage::ToUtf8(pair), codepage::ToUtf8ThroughIconv(pair))
                << pair.toHex().constData();
        }
    }
}

TEST(CodePage, Utf8OfMixedTextsIsWhatIconvGives) {
    const QByteArray texts[] = {
        "",
        "plain ASCII\r\n@",
        kZhang + "a" + kZhang,
        kFour,                                                  // four bytes alone
        "ab" + kZhang + kFour + "c",                            // among two-byte ones
        QByteArray("\x81\x30\x81\x30") + kZhang,                // the first four-byte form
        QByteArray("\xE3\x32\x9A\x35"),                         // the last (U+10FFFF)
        kZhang + QByteArray("\x95\x32\x82"),                    // a four-byte form cut off
        kZhang + QByteArray("\x95\x32"),                        // cut after its second byte
        kZhang + QByteArray("\xD5"),                            // a lead byte at the end
        QByteArray("\xFF") + kZhang + QByteArray("\x80") + "x", // bytes that start nothing
        QByteArray("\xD5\x7F") + kZhang,                        // a lead before a non-trail
        QByteArray("\xD5\x30\xD5\x30"),                         // digits, not a four-byte form
        kZhang.repeated(200) + kFour + kZhang.repeated(200),    // a long text
    };
    for (const QByteArray& text : texts) {
        const std::string iconv = codepage::ToUtf8ThroughIconv(text);
        EXPECT_EQ(codepage::ToUtf8(text), iconv) << text.toHex().constData();
        // Appending keeps what was there, also where the text falls back on iconv.
        std::string appended = "kept";
        codepage::AppendUtf8(text, appended);
        EXPECT_EQ(appended, "kept" + iconv) << text.toHex().constData();
    }
    EXPECT_EQ(codepage::ToUtf8(kZhang + kFour), "张\xF0\xA0\x80\x80");
}

} // namespace
