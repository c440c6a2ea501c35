/*
 * Checks whole volumes, in which sections, charts and record are bound under one page numbering.
 * The volume tests build a tree, divide it with SectionsOf, take every page of a BoundBook through
 * AllPages and split them again with PartsOf, which relies on title pages having the number 0. The
 * result is held against the section trees or, for the notes at the foot, against the pages where
 * the record really put each person. The last test fills RecordPages by hand instead.
 */
#include "BoundBook.h"
#include "BookTestTrees.h"
#include "CodePage.h"
#include "PageChecks.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const QString kGenealogy = QStringLiteral("林氏族谱");

BookTitle VolumeTitle(BookForm form) {
    return {kGenealogy, BookFormTitle(form), {}};
}

// The record with a line of its own for each person, long enough to
// fill a few pages.
RecordBook::DetailsSource SomeDetails() {
    // The length depends on the id, so paragraphs break at varying places: person 7 gets the
    // sentence once, person 13 seven times (1 + 13 % 7).
    return [](qint32 personId) {
        PersonDetails details;
        details.fields.description = codepage::Encode(
            QStringLiteral("生平第%1则，").arg(personId).repeated(1 + personId % 7));
        return details;
    };
}

struct Part {
    QString title; // the title page's lines
    std::vector<BookPage> pages;
};

// The pages after the volume's opening, by part: a title page starts each.
std::vector<Part> PartsOf(const std::vector<BookPage>& pages) {
    // The first page numbered 0 opens the volume and makes no part; numbered pages that come
    // before the first part's title are dropped.
    std::vector<Part> parts;
    bool opening = true;
    for (const BookPage& page : pages) {
        if (page.pageNumber == 0) {
            if (opening) {
                opening = false;
                continue;
            }
            // A slash follows each text, the last one too, so the titles expected by the tests end
            // in a slash.
            QString title;
            for (const BookText& text : page.texts)
                title += text.text + u'/';
            parts.push_back({title, {}});
        } else if (!parts.empty()) {
            parts.back().pages.push_back(page);
        }
    }
    return parts;
}

std::set<qint32> PersonsOf(const std::vector<BookPage>& pages, BookBoxKind kind) {
    std::set<qint32> persons;
    for (const BookPage& page : pages)
        for (const BookBox& box : page.boxes)
            if (box.kind == kind)
                persons.insert(box.personId);
    return persons;
}

// The pages "世系录见第3、5至7页" names.
std::set<int> PagesNamed(const QString& note) {
    std::set<int> pages;
    // The second group is empty for a page on its own: 3 is read as 3 to 3, while 5至7 gives 5, 6
    // and 7.
    const QRegularExpression run(QStringLiteral("(\\d+)(?:至(\\d+))?"));
    for (auto match = run.globalMatch(note); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const int first = m.captured(1).toInt();
        const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
        for (int p = first; p <= last; ++p)
            pages.insert(p);
    }
    return pages;
}

} // namespace

TEST(BoundBook, PrintsEachSectionUnderItsTitleWithItsOwnCharts) {
    const BookTree tree = *BookTree::FromItemList(FullTree(7, 2));
    // The founder's first two sons with sons open 长房 and 二房, a
    // grandson of the first a branch of his own.
    std::vector<int> fathers;
    for (int i = 0; i < tree.At(0).childCount; ++i)
        if (tree.At(tree.Child(0, i)).childCount > 0)
            fathers.push_back(tree.Child(0, i));
    // Stops here if there are fewer than two such sons, since fathers[0] and fathers[1] are read
    // next.
    ASSERT_GE(fathers.size(), 2U);
    const int first = fathers[0];
    const int second = fathers[1];
    const int grandson = tree.Child(first, tree.At(first).childCount - 1);
    const std::map<qint32, QString> branches = {
        {tree.At(first).personId, QStringLiteral("长房")},
        {tree.At(second).personId, QStringLiteral("二房")},
        {tree.At(grandson).personId, QStringLiteral("长房一支")}};
    // An empty name means that the man opens no branch, so all but the three heads stay in the
    // section they are already in.
    const BranchOf branchOf = [&branches](qint32 id) {
        const auto found = branches.find(id);
        return found == branches.end() ? QString() : found->second;
    };
    std::vector<BookSection> sections = SectionsOf(tree, -1, BookSections::Branches, branchOf);
    std::vector<std::set<qint32>> sectionPersons;
    for (const BookSection& section : sections) {
        std::set<qint32> ids;
        for (int i = 0; i < section.tree.Size(); ++i)
            ids.insert(section.tree.At(i).personId);
        // Kept from the section trees themselves, so that a person lost from a section's charts,
        // or printed there from a neighbouring section, shows up as a difference.
        sectionPersons.push_back(ids);
    }
    for (PaperSize paper : {PaperSize::A4, PaperSize::Sixteenmo}) {
        const PageFormat format = PageFormat::Of(paper);
        BoundBook book(sections, BookForm::Chart, format, VolumeTitle(BookForm::Chart), {}, {},
                       EmTextMeasure());
        const std::vector<BookPage> pages = AllPages(book);
        // One count runs through all four parts and starts again only with the next paper size.
        int number = 0;
        for (const BookPage& page : pages) {
            EXPECT_EQ(PageProblems(page, format), "");
            // Numbered through the volume, title pages left out.
            if (page.pageNumber > 0) {
                EXPECT_EQ(page.pageNumber, ++number);
            }
        }
        const std::vector<Part> parts = PartsOf(pages);
        // The common section and three branches. 长房一支 comes straight after 长房, from which it
        // branches off, and before 二房.
        ASSERT_EQ(parts.size(), 4U);
        const QStringList titles = {QStringLiteral("总世系"), QStringLiteral("长房"),
                                    QStringLiteral("长房一支"), QStringLiteral("二房")};
        for (size_t p = 0; p < parts.size(); ++p) {
            SCOPED_TRACE(titles[static_cast<qsizetype>(p)].toStdString());
            EXPECT_EQ(parts[p].title, QStringLiteral("林氏族谱/吊线图/%1/").arg(titles[p]));
            ASSERT_FALSE(parts[p].pages.empty());
            // Each section's charts are numbered from 1.
            EXPECT_EQ(parts[p].pages.front().figure, 1);
            EXPECT_EQ(PersonsOf(parts[p].pages, BookBoxKind::Member), sectionPersons[p]);
            const MmRect header = format.header;
            EXPECT_TRUE(TextIn(parts[p].pages.front(), header)
                            .startsWith(QStringLiteral("林氏族谱·%1").arg(titles[p])));
        }
        EXPECT_EQ(book.Done(), book.Total());
    }
}

TEST(BoundBook, ChartPagesNameTheRecordPagesOfTheirPersons) {
    const BookTree tree = *BookTree::FromItemList(MixedClan(220));
    const PageFormat format = PageFormat::Of(PaperSize::A4);
    std::vector<BookSection> sections = SectionsOf(tree, -1, BookSections::None, {});
    BoundBook book(std::move(sections), BookForm::Both, format, VolumeTitle(BookForm::Both),
                   SomeDetails(), {}, EmTextMeasure());
    const std::vector<BookPage> pages = AllPages(book);
    for (const BookPage& page : pages)
        EXPECT_EQ(PageProblems(page, format), "");
    const std::vector<Part> parts = PartsOf(pages);
    ASSERT_EQ(parts.size(), 2U);
    EXPECT_EQ(parts[0].title, QStringLiteral("林氏族谱/吊线图/"));
    EXPECT_EQ(parts[1].title, QStringLiteral("林氏族谱/世系录/"));
    // Where the record printed each person, read from the record itself.
    std::map<qint32, std::set<int>> recordPages;
    // A paragraph can run over a page break, so a person may have several page numbers; the set
    // drops repeats on one page.
    for (const BookPage& page : parts[1].pages)
        for (const BookBox& box : page.boxes)
            if (box.kind == BookBoxKind::Paragraph)
                recordPages[box.personId].insert(page.pageNumber);
    // With a record of only a page or two, nearly any note would name the right pages.
    ASSERT_GT(parts[1].pages.size(), 3U);
    EXPECT_EQ(parts[1].pages.front().pageNumber, parts[0].pages.back().pageNumber + 1);
    const MmRect& footer = format.footer;
    // The note is looked for in the upper half of the foot alone, so that digits printed lower
    // down are not taken for record pages.
    const MmRect noteLine{footer.x, footer.y, footer.width, footer.height / 2};
    for (const BookPage& page : parts[0].pages) {
        SCOPED_TRACE(page.pageNumber);
        // The union over the members of the page; a continuation box asks for nothing here. A
        // member whom the record never printed makes at() throw and the test fail.
        std::set<int> expected;
        for (const BookBox& box : page.boxes)
            if (box.kind == BookBoxKind::Member)
                expected.insert(recordPages.at(box.personId).begin(),
                                recordPages.at(box.personId).end());
        const QString note = TextIn(page, noteLine);
        EXPECT_TRUE(note.startsWith(QStringLiteral("世系录见第"))) << note.toStdString();
        EXPECT_EQ(PagesNamed(note), expected);
    }
    // The record pages say nothing of the record pages.
    for (const BookPage& page : parts[1].pages)
        EXPECT_EQ(TextIn(page, noteLine), QString());
}

TEST(BoundBook, ARunTooLongForTheFootIsGivenAsItsEnds) {
    RecordPages pages;
    BookPage record;
    // Person p is on page p, for the odd pages 1 to 59 only. No two of them adjoin, so nothing can
    // be joined and 30 runs must come out.
    for (int p = 1; p <= 60; p += 2) {
        record.pageNumber = p;
        record.boxes = {{{}, BookBoxKind::Paragraph, p}};
        pages.Add(record);
    }
    BookPage chart;
    for (int p = 1; p <= 60; p += 2)
        chart.boxes.push_back({{}, BookBoxKind::Member, p});
    // Person 99 is on no record page and stands here only as a continuation, so he must not add a
    // run.
    chart.boxes.push_back({{}, BookBoxKind::Continuation, 99});
    const std::vector<RecordPages::Run> runs = pages.RunsFor(chart);
    ASSERT_EQ(runs.size(), 30U);
    // A run with equal ends is written as one number; 4 to 9 is written with 至 between its ends.
    EXPECT_EQ(RecordPages::Note({runs[0], runs[1]}), QStringLiteral("世系录见第1、3页"));
    EXPECT_EQ(RecordPages::Note({{4, 9}}), QStringLiteral("世系录见第4至9页"));
}
