/*
 * Checks the parser of the era table at three levels. ParseEraLine is given single lines: a header
 * adds a dynasty, an era line adds a record that points by index to the latest dynasty, and
 * comments, blanks and lines short of bars add nothing. ReadEraLines cuts the bytes of a device
 * into such lines, and LoadEraTable finds the file in a folder and tells the prompt when it cannot
 * use it. A line's meaning depends on the headers before it, so the tests feed a fresh table in
 * order.
 */
#include "EraTable.h"

#include "CodePage.h"
#include "ScriptedPrompt.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <string_view>
#include <sys/stat.h>

namespace {

// Test texts are written in UTF-8 and turned into the code page the parser works on.
QByteArray Cp(const char* utf8) {
    return codepage::FromUtf8(utf8);
}

struct Era {
    const char* name; // UTF-8
    int32_t first;
    int32_t last;
    uint16_t dynasty;
};

void ExpectTable(const EraTable& table, const std::vector<const char*>& dynasties,
                 const std::vector<Era>& eras) {
    // The sizes are asserted first, so a table of the wrong length ends the comparison before an
    // index runs past it.
    ASSERT_EQ(table.dynasties.size(), dynasties.size());
    for (size_t i = 0; i < dynasties.size(); ++i)
        EXPECT_EQ(table.dynasties[i], Cp(dynasties[i])) << "dynasty " << i;
    ASSERT_EQ(table.eras.size(), eras.size());
    for (size_t i = 0; i < eras.size(); ++i) {
        EXPECT_EQ(table.eras[i].name, Cp(eras[i].name)) << "era " << i;
        EXPECT_EQ(table.eras[i].firstYear, eras[i].first) << "era " << i;
        EXPECT_EQ(table.eras[i].lastYear, eras[i].last) << "era " << i;
        EXPECT_EQ(table.eras[i].dynasty, eras[i].dynasty) << "era " << i;
    }
}

// One line after a header "[汉]", so an accepted era belongs to dynasty 0.
struct LineCase {
    const char* what;
    QByteArray line; // code-page text
    std::vector<const char*> dynasties;
    std::vector<Era> eras;
};

// The rules the cases fix: an era needs three bars, and what follows the third is ignored. White
// space around a field goes, inside a header's brackets it stays. A year is the leading number of
// its field, so 25年 is 25 and 元年 is 0. A year beyond 32 bits is clamped, 99999999999 to
// 2147483647. Years in reverse order are kept as they are.
const std::vector<LineCase>& LineCases() {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    static const std::vector<LineCase> cases = {
        {"plain era", Cp("建武|25|56|"), {"汉"}, {{"建武", 25, 56, 0}}},
        {"header", Cp("[东汉(25-220)]"), {"汉", "东汉(25-220)"}, {}},
        {"white space before a header", Cp(" \t[魏]\r"), {"汉", "魏"}, {}},
        {"brackets twice", Cp("[[魏]]]"), {"汉", "魏"}, {}},
        {"brackets alone", Cp("[]"), {"汉", ""}, {}},
        {"inner spaces stay", Cp("[ 蜀 汉 ]"), {"汉", " 蜀 汉 "}, {}},
        {"trail byte 5D is no bracket", Cp("[郵]"), {"汉", "郵"}, {}},
        {"trail byte 5D at the end", Cp("[郵"), {"汉", "郵"}, {}},
        {"comment", Cp("//建武|25|56|"), {"汉"}, {}},
        {"white space before a comment", Cp("  // [魏]"), {"汉"}, {}},
        {"// inside a line", Cp("建//武|1|2|"), {"汉"}, {{"建//武", 1, 2, 0}}},
        {"two bars", Cp("建武|25|56"), {"汉"}, {}},
        {"one bar", Cp("建武|25"), {"汉"}, {}},
        {"no bar", Cp("建武"), {"汉"}, {}},
        {"extra bars", Cp("建武|25|56|57|x"), {"汉"}, {{"建武", 25, 56, 0}}},
        {"spaces around", Cp("建武 \t| 25 |\t56  |"), {"汉"}, {{"建武", 25, 56, 0}}},
        {"digits then text", Cp("建武|25年|56abc|"), {"汉"}, {{"建武", 25, 56, 0}}},
        {"no digits", Cp("建武|元年||"), {"汉"}, {{"建武", 0, 0, 0}}},
        {"signs", Cp("前|-5|+3|"), {"汉"}, {{"前", -5, 3, 0}}},
        {"sign alone", Cp("前|-|+|"), {"汉"}, {{"前", 0, 0, 0}}},
        {"last before first", Cp("倒|56|25|"), {"汉"}, {{"倒", 56, 25, 0}}},
        {"beyond 32 bits", Cp("巨|99999999999|-99999999999|"), {"汉"}, {{"巨", kMax, kMin, 0}}},
        {"empty name", Cp("|1|2|"), {"汉"}, {{"", 1, 2, 0}}},
        // 東 is 96 7C: a byte search would end the name inside it.
        {"trail byte 7C is no bar", Cp("東漢|25|220|"), {"汉"}, {{"東漢", 25, 220, 0}}},
        {"blank", " \t\r\n", {"汉"}, {}},
    };
    return cases;
}

TEST(EraLine, ClassifiesEveryKindOfLine) {
    // The second bytes are 7C and 5D, the codes of | and ]. The trail byte cases test something
    // only while these two characters encode so.
    ASSERT_EQ(Cp("東").toHex(), "967c");
    ASSERT_EQ(Cp("郵").toHex(), "e05d");
    for (const LineCase& c : LineCases()) {
        SCOPED_TRACE(c.what);
        EraTable table;
        table.ParseEraLine(Cp("[汉]"));
        table.ParseEraLine(c.line);
        ExpectTable(table, c.dynasties, c.eras);
    }
}

TEST(EraLine, EraBeforeAnyHeaderHasNoDynasty) {
    EraTable table;
    // 始 comes before a header and keeps kNoDynasty; the later [秦] does not claim it, and 终 gets
    // index 0.
    table.ParseEraLine(Cp("始|1|2|"));
    table.ParseEraLine(Cp("[秦]"));
    table.ParseEraLine(Cp("终|3|4|"));
    ExpectTable(table, {"秦"}, {{"始", 1, 2, kNoDynasty}, {"终", 3, 4, 0}});
}

TEST(EraLine, HeadersPastTheSixteenBitIndexDropTheirEras) {
    EraTable table;
    // Fills the indexes 0 to kNoDynasty - 1. kNoDynasty itself marks an era without a dynasty and
    // so cannot number a real one.
    for (int i = 0; i < kNoDynasty; ++i)
        table.ParseEraLine("[d]");
    table.ParseEraLine("last|1|2|");
    table.ParseEraLine("[one too many]");
    // Its header was not added, so the era is dropped rather than counted to the dynasty before.
    table.ParseEraLine("lost|3|4|");
    ASSERT_EQ(table.dynasties.size(), size_t{kNoDynasty});
    ASSERT_EQ(table.eras.size(), 1u);
    EXPECT_EQ(table.eras[0].dynasty, kNoDynasty - 1);
}

EraTable ReadText(const QByteArray& bytes) {
    // QBuffer works on the array it is pointed to and wants it non-const; the copy outlives the
    // buffer.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    EraTable table;
    table.ReadEraLines(buffer);
    return table;
}

TEST(EraFile, ReadsCrLfLfAndALastLineWithoutLineFeed) {
    const EraTable table =
        ReadText(Cp("[魏]\r\n黄初|220|226|\r\n\r\n[蜀汉]\n章武|221|223|\n建兴|223|237|"));
    ExpectTable(table, {"魏", "蜀汉"},
                {{"黄初", 220, 226, 0}, {"章武", 221, 223, 1}, {"建兴", 223, 237, 1}});
}

TEST(EraFile, OnlyHeadersGiveDynastiesWithoutEras) {
    ExpectTable(ReadText(Cp("[魏]\n[吴]\n")), {"魏", "吴"}, {});
}

TEST(EraFile, LinesLongerThan511BytesAreReadInPieces) {
    // 600 bytes: the first piece holds the era, the other 89 bytes have no bar.
    const QByteArray longEra = QByteArray(300, 'x') + "|1|2|" + QByteArray(295, 'y');
    // The continuation of this one is an era line of its own.
    const QByteArray split = QByteArray(511, 'a') + "b|3|4|";
    // 東 would straddle byte 511; the piece ends before it instead.
    const QByteArray straddle = QByteArray(510, 'c') + Cp("東|5|6|");
    const EraTable table = ReadText("[t]\n" + longEra + "\n" + split + "\n" + straddle + "\n");
    ASSERT_EQ(longEra.size(), 600);
    // One era from each long line: the 511 bytes of a and the 510 of c hold no bar and are
    // dropped, while the pieces after them are parsed as lines of their own.
    ASSERT_EQ(table.eras.size(), 3u);
    EXPECT_EQ(table.eras[0].name, QByteArray(300, 'x'));
    EXPECT_EQ(table.eras[0].firstYear, 1);
    EXPECT_EQ(table.eras[1].name, "b");
    EXPECT_EQ(table.eras[1].lastYear, 4);
    // Cut at 511 bytes, the next piece would start with 7C, a bar, and read ||5|6|: an empty name
    // with the years 0 and 5.
    EXPECT_EQ(table.eras[2].name, Cp("東"));
    EXPECT_EQ(table.eras[2].firstYear, 5);
}

TEST(EraFile, MissingFileIsToldAndLeavesTheTableEmpty) {
    QTemporaryDir dir;
    ScriptedPrompt prompt;
    EraTable table;
    table.LoadEraTable(prompt, dir.path() + QLatin1Char('/'));
    // Comparing the whole list also proves that the message is shown just once.
    EXPECT_EQ(prompt.texts(), std::vector<QString>{QString::fromUtf8(kEraFileMissingMessage)});
    EXPECT_EQ(QString::fromUtf8(kEraFileMissingMessage),
              QString::fromUtf8("重要文件丢失，程序无法提供数据转化功能!"));
    EXPECT_TRUE(table.dynasties.empty());
    EXPECT_TRUE(table.eras.empty());
}

// A named pipe used to hang the start; a huge file took its size many
// times over in memory.  Neither is read, and both are as good as missing.
TEST(EraFile, OnlyARegularFileOfASaneSizeIsRead) {
    for (const char* kind : {"pipe", "huge"}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromUtf8(kEraFileName));
        // Compares the characters; == on two plain C strings would compare addresses.
        if (kind == std::string_view("pipe")) {
            // Opening a pipe for reading waits for a writer, and none comes here, so a load that
            // opened it would not return.
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The content is a valid table, so the empty result below comes from the refusal and
            // not from finding no eras.
            file.write(Cp("[东汉(25-220)]\n建武|25|56|\n"));
            ASSERT_TRUE(file.resize(qint64{2} * 1024 * 1024)); // sparse: no disk is taken
        }
        ScriptedPrompt prompt;
        EraTable table;
        table.LoadEraTable(prompt, dir.path() + QLatin1Char('/'));
        EXPECT_EQ(prompt.texts(), std::vector<QString>{QString::fromUtf8(kEraFileMissingMessage)})
            << kind;
        EXPECT_TRUE(table.eras.empty()) << kind;
    }
}

TEST(EraFile, LoadsTheFileBesideTheGivenFolder) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QString::fromUtf8(kEraFileName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Cp("[东汉(25-220)]\n建武|25|56|\n"));
    // Closing writes out the buffered bytes, so the load sees the whole table.
    file.close();
    ScriptedPrompt prompt;
    EraTable table;
    table.LoadEraTable(prompt, dir.path() + QLatin1Char('/'));
    EXPECT_TRUE(prompt.shown().empty());
    ExpectTable(table, {"东汉(25-220)"}, {{"建武", 25, 56, 0}});
}

} // namespace
