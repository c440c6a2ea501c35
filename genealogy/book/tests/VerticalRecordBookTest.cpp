/*
 * Sets whole books in vertical columns from trees built in memory and reads the result back from
 * the boxes and texts of the pages. AllPages lays a book out; the tests then pick boxes by kind
 * (paragraph, heading, frame, index) and take the text inside them. Vertical turns plain text into
 * what a column should show, so expected strings can be written as ordinary Chinese. The
 * horizontal RecordBook supplies the wording of the records, and PageProblems judges the layout of
 * single pages.
 */
#include "VerticalRecordBook.h"
#include "BookTestTrees.h"
#include "BookTree.h"
#include "ChineseNumeral.h"
#include "CodePage.h"
#include "PageChecks.h"
#include "RecordBook.h"
#include "VerticalText.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

const BookTitle kTitle{QStringLiteral("林氏族谱"), QStringLiteral("世系录"), {}};

// Person 2 of the example clan is 林文远: a record with dates, a wife,
// brackets, quotation marks and a Latin name in it.
RecordBook::DetailsSource ExampleDetails() {
    // Every other id gets an empty record, so one book holds both a full paragraph and bare ones.
    return [](qint32 id) {
        PersonDetails details;
        if (id == 2) {
            details.fields.birth = codepage::FromUtf8("咸丰三年正月十六");
            details.fields.death = codepage::FromUtf8("光绪三十年八月初九");
            details.fields.spouseName = codepage::FromUtf8("黄氏");
            details.fields.description =
                codepage::FromUtf8("字致之（一作志之）。乡人称“文远公”，西人呼为John Lin。");
        }
        return details;
    };
}

DateNotes Notes() {
    DateNotes notes;
    // Only the birth of person 2 gets a western year; his death, in 光绪, gets an empty note, so
    // dates with and without one stand in the same paragraph.
    notes.western = [](const QString& typed, const QString& /*other*/) {
        return typed.startsWith(QStringLiteral("咸丰三年")) ? QStringLiteral("公元1853年")
                                                            : QString();
    };
    return notes;
}

// `text` as a vertical column shows it.
QString Vertical(const QString& text) {
    // The turned flag is dropped, so a Latin run compares as its plain letters.
    QString shown;
    for (const VerticalUnit& unit : VerticalUnits(text))
        shown += unit.text;
    return shown;
}

// Where a box comes in the reading of its sheet: the right half-page
// first, each from right to left.
double ReadingPlace(const BookPage& page, const MmRect& rect) {
    // Smaller means read earlier. On a sheet 200 wide, a box of the right half ending at 190 gives
    // 100 - 190 = -90 and one ending at 120 gives -20; in the left half, ending at 90 gives 110
    // and ending at 30 gives 170. The right half thus stays at or below zero, ahead of the left.
    const double centre = page.widthMm / 2;
    return rect.x >= centre ? centre - rect.Right() : page.widthMm - rect.Right();
}

} // namespace

TEST(VerticalRecordBookTest, SaysWhatTheHorizontalRecordSays) {
    const std::optional<BookTree> tree = BookTree::FromItemList(ExampleClan());
    ASSERT_TRUE(tree);
    for (const PaperSize paper : {PaperSize::A4, PaperSize::A3}) {
        SCOPED_TRACE(static_cast<int>(paper));
        const PageFormat format = PageFormat::Of(paper);
        RecordBook horizontal(*tree, format, kTitle, ExampleDetails(), Notes());
        // Both books get the same tree, format, details and notes, so a difference in the text can
        // come only from the setting.
        VerticalRecordBook vertical(*tree, format, kTitle, ExampleDetails(), Notes(),
                                    EmTextMeasure());
        const std::map<qint32, QString> said = Paragraphs(AllPages(horizontal));
        const std::map<qint32, QString> set = Paragraphs(AllPages(vertical));
        // The map is keyed by person id, so a person left out of the vertical book shows here as a
        // smaller size.
        ASSERT_EQ(static_cast<int>(set.size()), tree->Size());
        for (const auto& [id, text] : said)
            EXPECT_EQ(set.at(id), Vertical(text)) << id;
        // The loop above takes its expected marks from VerticalUnits; this literal pins them
        // without that function, and covers brackets, quotation marks and a Latin name at once.
        EXPECT_TRUE(set.at(2).contains(
            QStringLiteral("字致之︵一作志之︶︒乡人称﹁文远公﹂︐西人呼为John Lin︒")))
            << set.at(2).toStdString();
    }
}

TEST(VerticalRecordBookTest, SheetsInTheirMarginsWithTheCentreStripBetweenTheHalves) {
    const std::optional<BookTree> tree = BookTree::FromItemList(MixedClan(600));
    ASSERT_TRUE(tree);
    // A long story for everyone makes paragraphs run over the halves and the sheets.
    const QByteArray story =
        codepage::Encode(QString(150, QChar(0x5B57)) + QStringLiteral("1916年"));
    // The story is captured by reference; it is declared outside the loop and so outlives every
    // book that reads it.
    const auto details = [&](qint32) {
        PersonDetails record;
        record.fields.description = story;
        return record;
    };
    for (const PaperSize paper : {PaperSize::A4, PaperSize::Sixteenmo, PaperSize::A3}) {
        SCOPED_TRACE(static_cast<int>(paper));
        const PageFormat format = PageFormat::Of(paper);
        VerticalRecordBook book(*tree, format, kTitle, details, {}, EmTextMeasure());
        const std::vector<BookPage> pages = AllPages(book);
        ASSERT_GT(pages.size(), 3u);
        int halvesCrossed = 0;
        int sheetsCrossed = 0;
        std::map<qint32, int> lastSheet;
        QStringList headings;
        // Index 0 is the title page, which has no centre strip. The sheets after it are numbered
        // from 1, so number and index agree.
        for (size_t p = 1; p < pages.size(); ++p) {
            const BookPage& page = pages[p];
            EXPECT_EQ(PageProblems(page, format), "") << "page " << page.pageNumber;
            EXPECT_EQ(page.pageNumber, static_cast<int>(p));
            // The 版心, centred, ends with the sheet's number.
            const auto strip =
                std::find_if(page.boxes.begin(), page.boxes.end(),
                             [](const BookBox& box) { return box.kind == BookBoxKind::Frame; });
            // The iterator is dereferenced from here on, so a sheet without a strip has to end the
            // test.
            ASSERT_NE(strip, page.boxes.end());
            EXPECT_NEAR(strip->rect.x + strip->rect.width / 2, format.widthMm / 2, 1e-9);
            const QString centre = TextIn(page, strip->rect);
            EXPECT_TRUE(centre.startsWith(QStringLiteral("林氏族谱"))) << centre.toStdString();
            EXPECT_TRUE(centre.endsWith(ChineseNumeral(page.pageNumber))) << centre.toStdString();
            for (const BookBox& box : page.boxes) {
                if (box.kind == BookBoxKind::Heading)
                    headings << TextIn(page, box.rect);
                if (box.kind != BookBoxKind::Paragraph)
                    continue;
                // No paragraph's box reaches over the 版心.
                EXPECT_FALSE(box.rect.Overlaps(strip->rect));
                // A person met before means that the paragraph runs on in a further box: on the
                // same sheet it has crossed to the other half, otherwise to a new sheet. Boxes on
                // sheets 3, 3 and 4 count one crossing of each kind.
                if (lastSheet.contains(box.personId)) {
                    if (lastSheet[box.personId] == page.pageNumber)
                        ++halvesCrossed;
                    else
                        ++sheetsCrossed;
                    // A paragraph may go on only on the same sheet or the next: after sheet 3,
                    // sheet 4 passes (4 >= 4) and sheet 5 fails (4 >= 5).
                    EXPECT_GE(lastSheet[box.personId] + 1, page.pageNumber);
                }
                lastSheet[box.personId] = page.pageNumber;
            }
        }
        EXPECT_EQ(static_cast<int>(lastSheet.size()), tree->Size());
        // If no paragraph ran on, the checks of continued paragraphs above would pass without
        // having tested anything.
        EXPECT_GT(halvesCrossed, 0);
        EXPECT_GT(sheetsCrossed, 0);
        // One heading for each generation, none repeated on a later sheet. The size must hold
        // before the loop indexes the list, where generation g stands at g - 1.
        ASSERT_EQ(headings.size(), tree->LastGeneration());
        for (int g = 1; g <= tree->LastGeneration(); ++g)
            EXPECT_EQ(headings[g - 1], Vertical(GenerationHeading(g)));
    }
}

TEST(VerticalRecordBookTest, AHeadingKeepsTwoColumnsUnderItAndNamesAreBold) {
    const std::optional<BookTree> tree = BookTree::FromItemList(FullTree(5, 3));
    ASSERT_TRUE(tree);
    VerticalRecordBook book(*tree, PageFormat::Of(PaperSize::A4), kTitle, {}, {}, EmTextMeasure());
    const std::vector<BookPage> pages = AllPages(book);
    std::map<qint32, QString> names;
    // Boxes carry the person id, not the place in the tree, so the names are looked up by id.
    for (int i = 0; i < tree->Size(); ++i)
        names[tree->At(i).personId] = tree->At(i).name;
    // Persons whose paragraph has begun. insert() reports true only for the first box of a person;
    // a box that continues a paragraph does not start with the name and is passed over.
    std::set<qint32> begun;
    for (size_t p = 1; p < pages.size(); ++p) {
        const BookPage& page = pages[p];
        for (const BookBox& heading : page.boxes) {
            if (heading.kind != BookBoxKind::Heading)
                continue;
            // Each column as wide as the heading's; the book's last sheet may end sooner.
            double after = 0;
            // Only boxes of the heading's own sheet count. ReadingPlace puts the left half after
            // the right, so a heading at the end of the right half may have its columns in the
            // left one.
            for (const BookBox& box : page.boxes)
                if (box.kind == BookBoxKind::Paragraph &&
                    ReadingPlace(page, box.rect) > ReadingPlace(page, heading.rect))
                    after += box.rect.width;
            // The small tolerance keeps rounding in the summed widths from failing a heading with
            // exactly two columns.
            EXPECT_TRUE(after >= 2 * heading.rect.width - 1e-6 || p + 1 == pages.size())
                << "page " << page.pageNumber;
        }
        // A paragraph begins with its person's name, in bold.
        for (const BookBox& box : page.boxes) {
            if (box.kind != BookBoxKind::Paragraph || !begun.insert(box.personId).second)
                continue;
            // Collects the bold texts from the start of the box up to the first one that is not
            // bold. This relies on the page listing its texts in reading order.
            QString bold;
            for (const BookText& text : page.texts) {
                // A rectangle without size tests just the point where the text is placed.
                if (!box.rect.Contains({text.x, text.baseline, 0, 0}))
                    continue;
                if (!text.bold)
                    break;
                bold += text.text;
            }
            EXPECT_EQ(bold, names.at(box.personId));
        }
    }
    EXPECT_EQ(static_cast<int>(begun.size()), tree->Size());
}

TEST(VerticalRecordBookTest, EndsWithTheIndexOfItsNamesEachWithItsSheet) {
    const std::optional<BookTree> tree = BookTree::FromItemList(MixedClan(400));
    ASSERT_TRUE(tree);
    const PageFormat format = PageFormat::Of(PaperSize::A4);
    VerticalRecordBook book(*tree, format, kTitle, {}, {}, EmTextMeasure());
    const std::vector<BookPage> pages = AllPages(book);
    std::map<qint32, int> firstSheet;
    QString index;
    int indexSheets = 0;
    for (const BookPage& page : pages) {
        EXPECT_EQ(PageProblems(page, format), "") << "page " << page.pageNumber;
        bool indexed = false;
        for (const BookBox& box : page.boxes) {
            // emplace keeps an entry that is there already, so a paragraph that runs on still
            // counts for the sheet it begins on.
            if (box.kind == BookBoxKind::Paragraph)
                firstSheet.emplace(box.personId, page.pageNumber);
            if (box.kind == BookBoxKind::Index) {
                // Pages are read in order, so by the first index box every person must have had a
                // paragraph: the index follows all the records.
                EXPECT_TRUE(firstSheet.size() == static_cast<size_t>(tree->Size()));
                // The bar closes each box. The pattern below excludes it inside brackets, so a
                // bracketed note cannot reach from one box into the next.
                index += TextIn(page, box.rect) + u'|';
                indexed = true;
            }
        }
        indexSheets += indexed ? 1 : 0;
    }
    // The first index box holds the heading alone, as the bar right after it shows.
    ASSERT_TRUE(index.startsWith(QStringLiteral("人名索引|")));
    EXPECT_GT(indexSheets, 1);
    // Each name with the sheet its paragraph begins on, a name of several
    // persons told apart, so that every person is found.
    for (int i = 0; i < tree->Size(); ++i) {
        const BookTree::Person& person = tree->At(i);
        const QString sheet = Vertical(ChineseNumeral(firstSheet.at(person.personId)));
        // For a person 林甲 on sheet 三 this matches 林甲三, and also 林甲 with a bracketed note before 三.
        // The two-argument arg() fills both places at once, so a percent sign in a name is not
        // taken for a place marker.
        const QRegularExpression entry(
            QStringLiteral("%1(︵[^|]*︶)?%2")
                .arg(QRegularExpression::escape(person.name), QRegularExpression::escape(sheet)));
        EXPECT_TRUE(index.contains(entry))
            << person.name.toStdString() << " " << sheet.toStdString();
    }
}

TEST(VerticalRecordBookTest, TheFrontMatterIsSetInColumnsEachSectionFromANewSheet) {
    const std::optional<BookTree> tree = BookTree::FromItemList(ExampleClan());
    ASSERT_TRUE(tree);
    BookTitle title = kTitle;
    // One character repeated lets the test count whether any was lost or doubled where the text
    // breaks between sheets.
    const QString preface = QString(2000, QChar(0x5E8F)) + QStringLiteral("。");
    title.front.sections = {{QStringLiteral("谱序"), {preface}, false},
                            {QStringLiteral("字辈"), {QStringLiteral("文承绍世泽")}, true}};
    const PageFormat format = PageFormat::Of(PaperSize::A4);
    VerticalRecordBook book(*tree, format, title, {}, {}, EmTextMeasure());
    const std::vector<BookPage> pages = AllPages(book);
    // After the title page: the 谱序 over two sheets, then the 字辈 on one.
    ASSERT_GT(pages.size(), 4u);
    QStringList sheets; // each front sheet as its heading and its text
    // The three front sheets stand at 1 to 3 and the first sheet of records at 4, which the size
    // check above guarantees.
    for (size_t p = 1; p <= 3; ++p) {
        const BookPage& page = pages[p];
        EXPECT_EQ(PageProblems(page, format), "") << "page " << page.pageNumber;
        QString shown;
        // The running text of the front matter lies in Frame boxes, as the 版心 does, so both are
        // collected in box order.
        for (const BookBox& box : page.boxes)
            if (box.kind == BookBoxKind::Heading || box.kind == BookBoxKind::Frame)
                shown += TextIn(page, box.rect) + u'|';
        sheets << shown;
    }
    // The 版心 (the last box) names the section.
    EXPECT_TRUE(sheets[0].startsWith(QStringLiteral("谱序|序序")));
    EXPECT_TRUE(sheets[0].endsWith(QStringLiteral("|林氏族谱谱序一|")));
    // The heading is not repeated where the section runs on.
    EXPECT_FALSE(sheets[1].contains(QStringLiteral("谱序|序")));
    EXPECT_TRUE(sheets[1].endsWith(QStringLiteral("︒|林氏族谱谱序二|")));
    // Besides the text, the heading and the two 版心 name the section.
    EXPECT_EQ(sheets[0].count(u'序') + sheets[1].count(u'序') - 3, 2000);
    // The sheet number continues across sections: 三 follows the two sheets of the 谱序.
    EXPECT_EQ(sheets[2], QStringLiteral("字辈|文承绍世泽|林氏族谱字辈三|"));
    // The verse stands in the middle of its column.
    const BookPage& verse = pages[3];
    // Despite its name, this is the first character of the verse, not the section's heading.
    const auto heading = std::find_if(verse.texts.begin(), verse.texts.end(),
                                      [](const BookText& text) { return text.text == u"文"; });
    ASSERT_NE(heading, verse.texts.end());
    // A verse set from the top of its column would begin well above a third of the sheet.
    EXPECT_GT(heading->baseline, format.heightMm / 3);
    // The records begin on the sheet right after the front matter, with the first generation's
    // heading.
    const auto record =
        std::find_if(pages[4].boxes.begin(), pages[4].boxes.end(),
                     [](const BookBox& box) { return box.kind == BookBoxKind::Heading; });
    ASSERT_NE(record, pages[4].boxes.end());
    EXPECT_EQ(TextIn(pages[4], record->rect), QStringLiteral("第一世"));
}
