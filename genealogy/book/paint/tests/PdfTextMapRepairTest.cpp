#include "PdfTextMapRepair.h"
#include "BookFace.h"

#include <QRawFont>

#include <gtest/gtest.h>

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
const QByteArray kRepaired = "2 beginbfrange\n"
                             "<0000> <0000> <0000>\n"
                             "<2F52> <2F54> [<6797> <6C0F> <957F>]\n"
                             "endbfrange\n"
                             "1 beginbfchar\n"
                             "<0007> <5B50>\n"
                             "endbfchar\n";

} // namespace

TEST(PdfTextMapRepairTest, PutsTheIdeographsInPlaceOfRadicals) {
    const PdfTextMapRepair repair(QRawFont::fromFont(BookFace().Font(10, false)));
    EXPECT_GT(repair.RadicalCount(), 200);
    QByteArray bytes = "stream\n" + kMap + "endstream\n";
    EXPECT_EQ(repair.Repair(bytes, true), bytes.size());
    EXPECT_EQ(bytes.toStdString(), ("stream\n" + kRepaired + "endstream\n").toStdString());
}

TEST(PdfTextMapRepairTest, AMapCutBetweenWritesWaitsForItsEnd) {
    const PdfTextMapRepair repair(QRawFont::fromFont(BookFace().Font(10, false)));
    for (qsizetype cut = 1; cut < kMap.size(); ++cut) {
        // What the writer has so far, then the rest; what is settled goes out.
        QByteArray gathered = kMap.left(cut);
        QByteArray written;
        const qsizetype settled = repair.Repair(gathered, false);
        written += gathered.left(settled);
        gathered.remove(0, settled);
        gathered += kMap.mid(cut);
        repair.Repair(gathered, true);
        written += gathered;
        EXPECT_EQ(written, kRepaired) << "cut at " << cut;
    }
}
