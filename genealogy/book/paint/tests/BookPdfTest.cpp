/*
 * Exports whole books to a temporary folder and checks the files that result, along with the
 * outcomes for cancelling and for a folder that does not exist. The last test holds the face's own
 * measure against the em rule that layouts use without a font. The first and last tests depend on
 * the book face being installed, and the cancelling test needs it to get as far as painting.
 */
#include "BookPdf.h"
#include "BookTestTrees.h"
#include "BookTree.h"
#include "ChartBook.h"
#include "PdfChecks.h"
#include "RecordBook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const PageFormat kFormat = PageFormat::Of(PaperSize::A4);

BookTitle Title(const char* form) {
    return {QStringLiteral("林氏族谱"), QString::fromUtf8(form), {}};
}

} // namespace

TEST(BookPdfTest, BothFormsEmbedTheBookFaceAndCarryEveryName) {
    const std::optional<BookTree> tree = BookTree::FromItemList(ExampleClan());
    ASSERT_TRUE(tree);
    // Guards the loop over the names below, which would pass without checking anything on an empty
    // tree.
    ASSERT_GT(tree->Size(), 20);
    const BookFace face;
    ASSERT_TRUE(face.IsInstalled());
    QTemporaryDir dir;
    // Both books are laid out with the measure of the face they are painted in, so widths and
    // drawing agree.
    ChartBook chart(*tree, kFormat, Title("吊线图"), face.Measure());
    RecordBook record(*tree, kFormat, Title("世系录"), {}, {}, face.Measure());
    const struct {
        BookPages* book;
        const char* file;
    } cases[] = {{&chart, "chart.pdf"}, {&record, "record.pdf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_EQ(WriteBookPdf(*c.book, path, QStringLiteral("林氏族谱")), BookPdfOutcome::Written);
        const QStringList fonts = EmbeddedFonts(path);
        EXPECT_TRUE(fonts.contains(QStringLiteral("NotoSerifCJKsc-Regular")))
            << fonts.join(u' ').toStdString();
        // Bold is required of the record only; the chart may do without it.
        EXPECT_TRUE(fonts.contains(QStringLiteral("NotoSerifCJKsc-Bold")) || c.book == &chart)
            << fonts.join(u' ').toStdString();
        const QString text = TextWithoutBlanks(path);
        // 氏 shares its glyph with a radical, so this also shows that the text map was repaired in
        // the finished file.
        EXPECT_TRUE(text.contains(QStringLiteral("林氏族谱")));
        for (int i = 0; i < tree->Size(); ++i)
            EXPECT_TRUE(text.contains(tree->At(i).name)) << tree->At(i).name.toStdString();
    }
}

TEST(BookPdfTest, ACancelledExportLeavesTheOldFile) {
    const std::optional<BookTree> tree = BookTree::FromItemList(FullTree(9, 2));
    ASSERT_TRUE(tree);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ChartBook chart(*tree, kFormat, Title("吊线图"));
    int pages = 0;
    // The callback returns true for pages 1 and 2 and false for page 3. The count of 3 below shows
    // that painting stopped right there, and that the book was long enough to be cut short.
    EXPECT_EQ(WriteBookPdf(chart, path, {}, [&pages](int, int) { return ++pages < 3; }),
              BookPdfOutcome::Cancelled);
    EXPECT_EQ(pages, 3);
    // Opening the path again reads whatever stands there now, so a replaced file would show.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("book.pdf")});
}

TEST(BookPdfTest, AnUnwritableFolderIsTold) {
    const std::optional<BookTree> tree = BookTree::FromItemList(FullTree(2, 2));
    ASSERT_TRUE(tree);
    ChartBook chart(*tree, kFormat, Title("吊线图"));
    // Opening the device fails before any page is asked of the book, so this test does not need
    // the face.
    EXPECT_EQ(WriteBookPdf(chart, QStringLiteral("/nonexistent-folder/book.pdf"), {}),
              BookPdfOutcome::CannotWrite);
}

TEST(BookPdfTest, TheFaceMeasuresChineseAsOneEm) {
    const TextMeasure measure = BookFace().Measure();
    // Three characters of one em at 10 pt make 30 pt, about 10.58 mm.
    EXPECT_NEAR(measure(QStringLiteral("林德厚"), 10, false), 3 * 10 * kMmPerPoint, 0.01);
    // Another size and the bold weight check that widths scale and that bold keeps the full em.
    EXPECT_NEAR(measure(QStringLiteral("林"), 20, true), 20 * kMmPerPoint, 0.01);
    const double digit = measure(QStringLiteral("8"), 10, false);
    // The bounds are about 0.71 and 2.12 mm. The upper one is the em measure's 0.6 em, which must
    // stay wider than the real digit or lines laid out without the font could overrun.
    EXPECT_GT(digit, 0.2 * 10 * kMmPerPoint);
    EXPECT_LT(digit, 0.6 * 10 * kMmPerPoint); // the em measure's guess is never too small
}
