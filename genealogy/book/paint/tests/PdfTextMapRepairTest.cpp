/*
 * Checks PdfTextMapRepair against hand-written ToUnicode maps held as byte constants. Each test
 * builds a repair from the book face and runs a map through Repair, either whole or in two writes
 * through WrittenCutAt. The radical tests compare the result byte for byte with kRepaired. The
 * rare-character tests read the result back through TextOfGlyphs, so they check what each glyph
 * says and not how the repair lays its entries out.
 */
#include "PdfTextMapRepair.h"
#include "BookFace.h"

#include <QRawFont>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// A ToUnicode map as Qt writes it: glyph 2F52 happens to be a source code
// and must stay; the targets ⽒ (2F52) and ⻓ (2ED3) are radicals.
const QByteArray kMap = "2 beginbfrange\n"
                        "<0000> <0000> <0000>\n"
                        "<2F52> <2F54> [<6797> <2F52> <2ED3>]\n"
                        "endbfrange\n"
                        "1 beginbfchar\n"
                        "<0007> <2F26>\n"
                        "endbfchar\n";
// Equal to kMap in length. Three targets change, 2F52 to 6C0F, 2ED3 to 957F and 2F26 to 5B50,
// while the 2F52 that opens the second range is a glyph number and stays.
const QByteArray kRepaired = "2 beginbfrange\n"
                             "<0000> <0000> <0000>\n"
                             "<2F52> <2F54> [<6797> <6C0F> <957F>]\n"
                             "endbfrange\n"
                             "1 beginbfchar\n"
                             "<0007> <5B50>\n"
                             "endbfchar\n";

// What goes out when the writer has the first `cut` bytes of `all`, then
// the rest: the settled part of the first, then everything.
QByteArray WrittenCutAt(const PdfTextMapRepair& repair, const QByteArray& all, qsizetype cut) {
    QByteArray gathered = all.left(cut);
    QByteArray written;
    const qsizetype settled = repair.Repair(gathered, false);
    // Only the settled bytes go out. The rest stays at the front of the buffer, so a map begun in
    // the first write is whole when the second is repaired.
    written += gathered.left(settled);
    gathered.remove(0, settled);
    gathered += all.mid(cut);
    // The final call settles whatever is left, so its return value isn't needed and the whole
    // buffer is written.
    repair.Repair(gathered, true);
    return written + gathered;
}

} // namespace

TEST(PdfTextMapRepairTest, PutsTheIdeographsInPlaceOfRadicals) {
    const PdfTextMapRepair repair(QRawFont::fromFont(BookFace().Font(10, false)));
    // The pairs come from the font itself, so this fails early when the face loaded isn't one
    // whose radicals share glyphs with ideographs.
    EXPECT_GT(repair.RadicalCount(), 200);
    QByteArray bytes = "stream\n" + kMap + "endstream\n";
    EXPECT_EQ(repair.Repair(bytes, true), bytes.size());
    EXPECT_EQ(bytes.toStdString(), ("stream\n" + kRepaired + "endstream\n").toStdString());
}

TEST(PdfTextMapRepairTest, AMapCutBetweenWritesWaitsForItsEnd) {
    const PdfTextMapRepair repair(QRawFont::fromFont(BookFace().Font(10, false)));
    // Tries each cut that leaves both parts non-empty, so the break also falls inside keywords,
    // codes and brackets. The result must not depend on where it fell.
    for (qsizetype cut = 1; cut < kMap.size(); ++cut) {
        EXPECT_EQ(WrittenCutAt(repair, kMap, cut), kRepaired) << "cut at " << cut;
    }
}

namespace {

// A map of a book face as Qt writes it, whose glyphs 3 and 6 are characters
// beyond the Basic Multilingual Plane, which it leaves out.
const QByteArray kFaceMap =
    "begincmap\n"
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
    "/CMapName /Adobe-Identity-UCS def\n"
    "/CMapType 2 def\n"
    "1 begincodespacerange\n"
    "<0000> <FFFF>\n"
    "endcodespacerange\n"
    "3 beginbfrange\n"
    "<0000> <0000> <0000>\n"
    "<0001> <0002> [<6797> <2F52> ]\n"
    "<0004> <0005> [<539A> <6587> ]\n"
    "endbfrange\n"
    "endcmap\n";

// What a reader of the PDF makes of a map: each glyph's text.
std::map<int, QString> TextOfGlyphs(const QByteArray& map) {
    std::map<int, QString> text;
    // Matches ranges with a bracketed list. The blanks between codes are optional because the
    // repair may have used them up as room for its own entries.
    const QRegularExpression range(
        QStringLiteral(R"re(<([0-9A-F]{4})> ?<([0-9A-F]{4})> ?\[([^\]]*)\])re"));
    for (auto match = range.globalMatch(QString::fromLatin1(map)); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        // Targets belong to consecutive glyphs counted from the first code: <0001> <0002> [<6797>
        // <2F52> ] gives glyph 1 U+6797 and glyph 2 U+2F52. The range's last code isn't checked.
        int glyph = m.captured(1).toInt(nullptr, 16);
        for (const QString& target :
             m.captured(3).split(QRegularExpression(QStringLiteral("[<> ]+")), Qt::SkipEmptyParts))
            text[glyph++] = QChar(static_cast<char16_t>(target.toInt(nullptr, 16)));
    }
    // Matches a line with one glyph and its text. Four digits are one UTF-16 unit and eight are a
    // surrogate pair, as in D844DE3D for 𡈽 (U+2123D).
    const QRegularExpression entry(
        QStringLiteral(R"re(^<([0-9A-F]{4})> <([0-9A-F]{4})([0-9A-F]{4})?>$)re"),
        QRegularExpression::MultilineOption);
    for (auto match = entry.globalMatch(QString::fromLatin1(map)); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        QString units(QChar(static_cast<char16_t>(m.captured(2).toInt(nullptr, 16))));
        if (!m.captured(3).isEmpty())
            units += QChar(static_cast<char16_t>(m.captured(3).toInt(nullptr, 16)));
        // Runs after the ranges, so a single entry replaces what a range said of the same glyph.
        text[m.captured(1).toInt(nullptr, 16)] = units;
    }
    return text;
}

} // namespace

TEST(PdfTextMapRepairTest, AddsTheCharactersBeyondTheBasicPlaneInTheOrderFirstDrawn) {
    // In drawing order, not code order: 𡈽 (U+2123D) stands before 𠁁 (U+20041), so a repair that
    // sorted the characters would fail here.
    const std::vector<char32_t> regular = {U'𠀾', U'𡈽', U'𠁁'};
    const std::vector<char32_t> bold = {U'𡈽'};
    const PdfTextMapRepair repair(
        QRawFont::fromFont(BookFace().Font(10, false)),
        [&](bool isBold) -> const std::vector<char32_t>& { return isBold ? bold : regular; });
    // Only glyph 3 is a gap between the map's ranges. The three regular characters fill 3 and then
    // go on at 6 and 7, while the single bold one fills 3 and leaves 6 without text.
    const struct {
        const char* fontName;
        std::map<int, QString> expected;
    } cases[] = {
        // Glyphs 3 and 6, and 7 after the last the map names.
        {"QMAAAA+NotoSerifCJKsc-Regular",
         {{1, QStringLiteral("林")},
          {2, QStringLiteral("氏")},
          {3, QStringLiteral("𠀾")},
          {4, QStringLiteral("厚")},
          {5, QStringLiteral("文")},
          {6, QStringLiteral("𡈽")},
          {7, QStringLiteral("𠁁")}}},
        {"QMAAAB+NotoSerifCJKsc-Bold",
         {{1, QStringLiteral("林")},
          {2, QStringLiteral("氏")},
          {3, QStringLiteral("𡈽")},
          {4, QStringLiteral("厚")},
          {5, QStringLiteral("文")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontName);
        // The font's name stands before its map, and its ending decides which of the two lists the
        // repair asks for.
        const QByteArray font = QByteArray("<< /FontName /") + c.fontName + " >>\nstream\n";
        QByteArray bytes = font + kFaceMap + "endstream\n";
        const qsizetype size = bytes.size();
        EXPECT_EQ(repair.Repair(bytes, true), size);
        ASSERT_EQ(bytes.size(), size); // no offset of the file moves
        EXPECT_TRUE(bytes.startsWith(font));
        EXPECT_TRUE(bytes.endsWith("endcmap\nendstream\n"));
        EXPECT_EQ(TextOfGlyphs(bytes), c.expected) << bytes.toStdString();
        // Bytes that come again are left as they are.
        const QByteArray once = bytes;
        // The entries added the first time must count as named glyphs, or a second pass would add
        // the characters again.
        repair.Repair(bytes, true);
        EXPECT_EQ(bytes, once);
    }
}

TEST(PdfTextMapRepairTest, AMapLeavingOutMoreGlyphsThanRareCharactersStaysAsItIs) {
    // Glyphs 3 and 4 left out, one rare character: which is it?
    const std::vector<char32_t> one = {U'𠀾'};
    const PdfTextMapRepair repair(QRawFont::fromFont(BookFace().Font(10, false)),
                                  [&](bool) -> const std::vector<char32_t>& { return one; });
    QByteArray bytes = "<< /FontName /QMAAAA+NotoSerifCJKsc-Regular >>\n" + kFaceMap;
    // Shifts the second range up by one without changing the length, so glyphs 3 and 4 are both
    // missing and 厚 moves from glyph 4 to 5.
    bytes.replace("<0004> <0005>", "<0005> <0006>");
    repair.Repair(bytes, true);
    // kFaceMap has no such block of its own, so finding none means nothing was added.
    EXPECT_FALSE(bytes.contains("beginbfchar"));
    EXPECT_EQ(TextOfGlyphs(bytes).count(3), 0u);
    EXPECT_EQ(TextOfGlyphs(bytes).at(5), QStringLiteral("厚"));
}

TEST(PdfTextMapRepairTest, AMapWaitsForItsEndAndItsFontsNameMayHaveGoneBefore) {
    const std::vector<char32_t> regular = {U'𠀾'};
    const std::vector<char32_t> bold = {U'𡈽'};
    const PdfTextMapRepair repair(
        QRawFont::fromFont(BookFace().Font(10, false)),
        [&](bool isBold) -> const std::vector<char32_t>& { return isBold ? bold : regular; });
    const QByteArray all =
        "<< /FontName /QMAAAB+NotoSerifCJKsc-Bold >>\nstream\n" + kFaceMap + "endstream\n";
    // Steps of seven put the cut in the name, between name and map, and within the map. Once it
    // lies past the name, the second call may see the map alone and must rely on the weight
    // remembered from the first. Glyph 3 would read 𠀾 from the regular list.
    for (qsizetype cut = 1; cut < all.size(); cut += 7) {
        EXPECT_EQ(TextOfGlyphs(WrittenCutAt(repair, all, cut)).at(3), QStringLiteral("𡈽"))
            << "cut at " << cut;
    }
}
