/*
 * Checks the book of records as printed, by pulling all its pages and reading the text back out of
 * their boxes. Most tests build a small tree, hand RecordBook a source that maps a person id to
 * details, and compare whole paragraphs. Others use larger clans to check page breaks, running
 * headers and the closing index. One sets the record beside a ChartBook of the same tree, to see
 * that references between the two agree.
 */
#include "RecordBook.h"
#include "BookForm.h"
#include "BookTestTrees.h"
#include "BookTree.h"
#include "ChartBook.h"
#include "ChineseNumeral.h"
#include "CodePage.h"
#include "PageChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

const BookTitle kTitle{QStringLiteral("林氏族谱"), QStringLiteral("世系录"), {}};

// The fields hold text in the program's code page, so the UTF-8 literals are converted before they
// are stored.
PersonFields Fields(const char* birth, const char* death, const char* burial, const char* spouse,
                    const char* spouseBirth, const char* description) {
    PersonFields fields;
    fields.birth = codepage::FromUtf8(birth);
    fields.death = codepage::FromUtf8(death);
    fields.burial = codepage::FromUtf8(burial);
    fields.spouseName = codepage::FromUtf8(spouse);
    fields.spouseBirth = codepage::FromUtf8(spouseBirth);
    fields.description = codepage::FromUtf8(description);
    return fields;
}

// Person 2 of the example clan is 林文远, the first son of 林德厚.
RecordBook::DetailsSource ExampleDetails() {
    // Other ids get empty details, so their paragraphs can hold only what the tree itself gives.
    return [](qint32 id) {
        if (id == 2)
            return PersonDetails{Fields("咸丰三年正月十六", "光绪三十年八月初九", "后山祖茔左侧",
                                        "黄氏", "咸丰五年四月廿七", "字致之。"),
                                 {}};
        return PersonDetails{};
    };
}

} // namespace

TEST(RecordBookTest, WritesEachPersonsParagraph) {
    const std::optional<BookTree> tree = BookTree::FromItemList(ExampleClan());
    ASSERT_TRUE(tree);
    DateNotes notes;
    // Answers for a single year and returns nothing for the rest. The expected paragraph therefore
    // also shows that a date without a note gets no empty brackets, as with the death and the
    // wife's birth.
    notes.western = [](const QString& typed, const QString&) {
        return typed.startsWith(QStringLiteral("咸丰三年")) ? QStringLiteral("公元1853年")
                                                            : QString();
    };
    notes.ageAtDeath = [](const QString& birth, const QString&) {
        return birth.isEmpty() ? QString() : QStringLiteral("享年五十二岁");
    };
    RecordBook book(*tree, PageFormat::Of(PaperSize::A4), kTitle, ExampleDetails(), notes);
    const std::vector<BookPage> pages = AllPages(book);
    const std::map<qint32, QString> paragraphs = Paragraphs(pages);
    // Each person has exactly one entry here, even those with no details.
    ASSERT_EQ(static_cast<int>(paragraphs.size()), tree->Size());
    // The order of the parts is fixed: father and rank, life dates, burial, marriage, children,
    // and the description at the end.
    EXPECT_EQ(paragraphs.at(2),
              QStringLiteral(
                  "林文远，林德厚长子。生于咸丰三年正月十六（公元1853年）；卒于光绪三十年八月初九；"
                  "享年五十二岁；葬后山祖茔左侧。配黄氏，生于咸丰五年四月廿七。"
                  "子二：林承业、林承志。字致之。"));
    // The root has no father, so the name is followed at once by a full stop.
    EXPECT_EQ(paragraphs.at(1).left(4), QStringLiteral("林德厚。"));
    // Without notes the dates stand as typed.
    RecordBook plain(*tree, PageFormat::Of(PaperSize::A4), kTitle, ExampleDetails());
    // The same details without the notes argument: the brackets and the age both go, and 葬 follows
    // straight on the death date.
    EXPECT_TRUE(Paragraphs(AllPages(plain))
                    .at(2)
                    .startsWith(QStringLiteral(
                        "林文远，林德厚长子。生于咸丰三年正月十六；卒于光绪三十年八月初九；葬")));
}

TEST(RecordBookTest, NamesOfPersonsAreBold) {
    const std::optional<BookTree> tree = BookTree::FromItemList(ExampleClan());
    ASSERT_TRUE(tree);
    RecordBook book(*tree, PageFormat::Of(PaperSize::A4), kTitle, ExampleDetails());
    const std::vector<BookPage> pages = AllPages(book);
    QStringList bold;
    // Page 0 is the title page, so the entries begin on page 1. The size limit keeps larger bold
    // type, such as headings, out of the list.
    for (const BookText& text : pages[1].texts)
        if (text.bold && text.sizePt < 12)
            bold << text.text;
    // 林德厚 and his three sons, then 林文远 and his father.
    EXPECT_EQ(
        bold.mid(0, 6),
        QString::fromUtf8("林德厚 林文远 林文达 林文通 林文远 林德厚").split(QLatin1Char(' ')));
}

TEST(RecordBookTest, GenerationsInOrderAndEveryPageInItsMargins) {
    const std::optional<BookTree> tree = BookTree::FromItemList(MixedClan(1500));
    ASSERT_TRUE(tree);
    // A long story for everyone makes paragraphs run over page ends.
    const QByteArray story = codepage::Encode(QString(300, QChar(0x5B57)));
    // Everyone gets the same 300-character story, whatever the id. On the smaller paper that is
    // enough to push some paragraphs over a page end, which is confirmed further down.
    RecordBook book(*tree, PageFormat::Of(PaperSize::Sixteenmo), kTitle, [&](qint32) {
        PersonDetails details;
        details.fields.description = story;
        return details;
    });
    const std::vector<BookPage> pages = AllPages(book);
    // A heading keeps two lines of what follows on its page.
    for (const BookPage& page : pages)
        for (size_t i = 0; i < page.boxes.size(); ++i) {
            if (page.boxes[i].kind != BookBoxKind::Heading)
                continue;
            // A set of baselines counts lines, not runs: a bold name and the plain text after it
            // are two runs on one baseline and must count once.
            std::set<double> linesUnder;
            // Starts after the heading, relying on boxes being listed in reading order, so a
            // paragraph above the heading is not counted.
            for (size_t j = i + 1; j < page.boxes.size(); ++j)
                for (const BookText& text : page.texts)
                    if (page.boxes[j].kind == BookBoxKind::Paragraph &&
                        text.baseline > page.boxes[j].rect.y &&
                        text.baseline < page.boxes[j].rect.Bottom())
                        linesUnder.insert(text.baseline);
            EXPECT_GE(linesUnder.size(), 2u) << "page " << page.pageNumber;
        }
    QStringList headings;
    int split = 0;
    // The page on which each person was last seen. It serves to recognise a continued paragraph
    // and, at the end, to count the persons printed.
    std::map<qint32, int> lastPage;
    for (const BookPage& page : pages) {
        EXPECT_EQ(PageProblems(page, PageFormat::Of(PaperSize::Sixteenmo)), "");
        for (const BookBox& box : page.boxes) {
            if (box.kind == BookBoxKind::Heading)
                headings << TextIn(page, box.rect);
            if (box.kind != BookBoxKind::Paragraph)
                continue;
            // A person met before is a continuation, which must stand on the very next page: a
            // paragraph that began on page 7 may go on only on page 8.
            if (lastPage.contains(box.personId)) {
                EXPECT_EQ(lastPage[box.personId] + 1, page.pageNumber);
                ++split;
            }
            lastPage[box.personId] = page.pageNumber;
        }
    }
    EXPECT_EQ(static_cast<int>(lastPage.size()), tree->Size());
    // Guards the test itself: without a single split paragraph, the check on continuations would
    // have passed without testing anything.
    EXPECT_GT(split, 0);
    // One heading for each generation, with none repeated when a generation runs over several
    // pages.
    ASSERT_EQ(headings.size(), tree->LastGeneration());
    for (int g = 1; g <= tree->LastGeneration(); ++g)
        EXPECT_EQ(headings[g - 1], GenerationHeading(g));
    // Within a generation, persons come in the order of the tree.
    std::vector<qint32> order;
    // A split paragraph has a box on each of its pages, so repeats in a row are folded into one. A
    // person who turned up again after someone else would be listed twice and fail the comparison.
    for (const BookPage& page : pages)
        for (const BookBox& box : page.boxes)
            if (box.kind == BookBoxKind::Paragraph &&
                (order.empty() || order.back() != box.personId))
                order.push_back(box.personId);
    std::vector<qint32> expected;
    // One pass over the tree for each generation gives the expected order: generations ascending,
    // and the tree's own order within each.
    for (int g = 1; g <= tree->LastGeneration(); ++g)
        for (int i = 0; i < tree->Size(); ++i)
            if (tree->At(i).generation == g)
                expected.push_back(tree->At(i).personId);
    EXPECT_EQ(order, expected);
}

TEST(RecordBookTest, NamesTheFatherInFull) {
    // A compound surname is not the first character of the name.
    const std::optional<BookTree> tree = BookTree::FromItemList(
        ListOf({{1, "欧阳修"}, {2, "欧阳发"}, {2, "欧阳奕"}, {1, "司马光"}, {2, "司马康"}}));
    ASSERT_TRUE(tree);
    // An empty details source is accepted, and the paragraphs then come from the tree alone.
    RecordBook book(*tree, PageFormat::Of(PaperSize::A4), kTitle, {});
    const std::map<qint32, QString> paragraphs = Paragraphs(AllPages(book));
    EXPECT_EQ(paragraphs.at(2), QStringLiteral("欧阳发，欧阳修长子。"));
    EXPECT_EQ(paragraphs.at(3), QStringLiteral("欧阳奕，欧阳修次子。"));
    // Rank is counted among the children of one father, so 司马康 is 独子 even though the other family
    // has two sons in the same generation.
    EXPECT_EQ(paragraphs.at(5), QStringLiteral("司马康，司马光独子。"));
}

TEST(RecordBookTest, EachEntryNamesTheChartItsPersonStandsOn) {
    // Deeper than a chart, so that its persons stand on several.
    const std::optional<BookTree> tree = BookTree::FromItemList(FullTree(7, 2));
    ASSERT_TRUE(tree);
    const PageFormat format = PageFormat::Of(PaperSize::A4);
    // Where the charts put each person, read off their pages.
    ChartBook charts(*tree, format, kTitle);
    // emplace keeps the first chart a person is met on. Someone who stands on several charts is
    // thus expected to be referred to the earliest.
    std::map<qint32, int> figureOf;
    for (const BookPage& page : AllPages(charts))
        for (const BookBox& box : page.boxes)
            if (box.kind == BookBoxKind::Member)
                figureOf.emplace(box.personId, box.figure);
    ASSERT_EQ(static_cast<int>(figureOf.size()), tree->Size());
    // Makes sure that there is more than one chart; otherwise a reference fixed at 第一图 would pass.
    ASSERT_GT(std::max_element(figureOf.begin(), figureOf.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; })
                  ->second,
              1);
    // MakeBook is used here because its record carries the chart references. A RecordBook built
    // directly, as in the test before this one, ends its paragraphs without them.
    const std::unique_ptr<BookPages> record =
        MakeBook(BookForm::Record, *tree, format, QStringLiteral("林氏"), {}, {}, EmTextMeasure());
    const std::map<qint32, QString> paragraphs = Paragraphs(AllPages(*record));
    // The figure is written as a Chinese numeral, so a person on chart 12 must end with 见第十二图。
    for (const auto& [id, figure] : figureOf)
        EXPECT_TRUE(
            paragraphs.at(id).endsWith(QStringLiteral("见第%1图。").arg(ChineseNumeral(figure))))
            << paragraphs.at(id).toStdString();
}

TEST(RecordBookTest, EndsWithTheIndexAndHeadsEachPageWithItsGenerations) {
    const std::optional<BookTree> tree = BookTree::FromItemList(MixedClan(300));
    ASSERT_TRUE(tree);
    const PageFormat format = PageFormat::Of(PaperSize::Sixteenmo);
    RecordBook book(*tree, format, kTitle, {});
    const std::vector<BookPage> pages = AllPages(book);
    // emplace keeps the page on which an entry begins, and later pages of a split paragraph do not
    // overwrite it. That first page is the one the index must give.
    std::map<qint32, int> firstPage;
    std::map<int, QString> header;
    QString index;
    for (const BookPage& page : pages) {
        // Zero stands for no paragraph met yet on this page, which works because generations count
        // from 1.
        int firstGeneration = 0;
        int lastGeneration = 0;
        for (const BookBox& box : page.boxes) {
            if (box.kind == BookBoxKind::Index) {
                // The index line by line: the name, then the page.
                std::map<double, QString> lines;
                // A page made of just this run is passed to TextIn, which returns the run's text
                // only if it starts inside the index box. Runs on one baseline are then joined
                // with a space, name before page.
                for (const BookText& text : page.texts)
                    if (TextIn(BookPage{page.widthMm, page.heightMm, 0, 0, {}, {}, {text}},
                               box.rect) == text.text)
                        lines[text.baseline] +=
                            (lines[text.baseline].isEmpty() ? QString() : QStringLiteral(" ")) +
                            text.text;
                // The bar closes each line, so the search below can ask for a whole line: page 1
                // cannot match page 12, nor a short name the tail of a longer one.
                for (const auto& [baseline, line] : lines)
                    index += line + u'|';
            }
            if (box.kind != BookBoxKind::Paragraph)
                continue;
            firstPage.emplace(box.personId, page.pageNumber);
            // Takes the id less one as the node's index, which holds for this clan, where each
            // person has one node and ids follow the tree's order.
            const int generation = tree->At(box.personId - 1).generation;
            firstGeneration = firstGeneration == 0 ? generation : firstGeneration;
            lastGeneration = generation;
        }
        header[page.pageNumber] = TextIn(page, format.header);
        // Pages without entries, such as the title page and the index, have no range to check. A
        // page with entries of generations 3 and 4 must end its header with 第三世至第四世, and one with
        // generation 3 alone with 第三世.
        if (firstGeneration > 0) {
            const QString range = firstGeneration == lastGeneration
                                      ? GenerationHeading(firstGeneration)
                                      : GenerationHeading(firstGeneration) + u'至' +
                                            GenerationHeading(lastGeneration);
            EXPECT_TRUE(header[page.pageNumber].endsWith(range))
                << header[page.pageNumber].toStdString();
        }
    }
    // The index closes the book, so the last page is headed by it.
    EXPECT_TRUE(header[pages.back().pageNumber].endsWith(QStringLiteral("人名索引")));
    // Every name once, with the page its entry begins on (names are unique here).
    ASSERT_EQ(static_cast<int>(firstPage.size()), tree->Size());
    for (const auto& [id, page] : firstPage)
        EXPECT_TRUE(index.contains(QStringLiteral("|%1 %2|").arg(tree->At(id - 1).name).arg(page)))
            << tree->At(id - 1).name.toStdString() << " " << page;
    // The heading is the first line of the index, and its bar also serves as the opening bar for
    // the first name.
    EXPECT_TRUE(index.startsWith(QStringLiteral("人名索引|")));
}

TEST(RecordBookTest, NotesWhereTheFactsComeFromWhenAsked) {
    const std::optional<BookTree> tree =
        BookTree::FromItemList(ListOf({{1, "林德厚"}, {2, "林文远"}}));
    ASSERT_TRUE(tree);
    const auto details = [](qint32 id) {
        PersonDetails person;
        // The third citation repeats the first, and the expected text prints it once. A place in
        // the source follows the title directly, while a remark comes after a comma.
        if (id == 2)
            person.record.citations = {{1, QStringLiteral("卷三页五"), {}},
                                       {2, {}, QStringLiteral("口述")},
                                       {1, QStringLiteral("卷三页五"), {}}};
        return person;
    };
    // A citation finds its source by number: 1 is 光绪谱 and 2 is 家传.
    const std::vector<GenealogySource> sources = {{1, QStringLiteral("光绪谱"), {}},
                                                  {2, QStringLiteral("家传"), {}}};
    const struct {
        bool asked;
        const char* paragraph;
    } cases[] = {
        {true, "林文远，林德厚独子。（出处：光绪谱卷三页五；家传，口述）"},
        {false, "林文远，林德厚独子。"},
    };
    for (const auto& c : cases) {
        RecordBook book(*tree, PageFormat::Of(PaperSize::A4), kTitle, details);
        // The choices are set before any page is pulled. When they are not set, the citations stay
        // in the details but are not printed.
        if (c.asked)
            book.SetChoices({IndexOrder::Pinyin, sources});
        EXPECT_EQ(Paragraphs(AllPages(book)).at(2), QString::fromUtf8(c.paragraph));
    }
}

TEST(RecordBookTest, TheHeaderNamesTheBranchesOfThePage) {
    // 林承业 is of his father's 长房; 林文达 heads the 二房.
    const std::optional<BookTree> tree = BookTree::FromItemList(
        ListOf({{1, "林德厚"}, {2, "林文远"}, {3, "林承业"}, {2, "林文达"}}));
    ASSERT_TRUE(tree);
    const auto details = [](qint32 id) {
        PersonDetails person;
        // 林承业 gets no branch of his own, so that 长房 has to reach him through his father. 林德厚 has
        // none either, and adds nothing to the header.
        person.record.branch = id == 2   ? QStringLiteral("长房")
                               : id == 4 ? QStringLiteral("二房")
                                         : QString();
        return person;
    };
    const PageFormat format = PageFormat::Of(PaperSize::A4);
    RecordBook book(*tree, format, kTitle, details);
    const std::vector<BookPage> pages = AllPages(book);
    ASSERT_GE(pages.size(), 2u);
    // All three generations fit on the first page of entries. The header gives the range first,
    // then each branch once, in the order met.
    EXPECT_TRUE(TextIn(pages[1], format.header)
                    .endsWith(QStringLiteral("世系录　第一世至第三世　长房、二房")))
        << TextIn(pages[1], format.header).toStdString();

    // A third 房 on the page is one too many for the header.
    const std::optional<BookTree> three = BookTree::FromItemList(
        ListOf({{1, "林德厚"}, {2, "林文远"}, {3, "林承业"}, {2, "林文达"}, {2, "林文通"}}));
    ASSERT_TRUE(three);
    // The array is indexed by person id, with an unused slot 0, so it must hold one more string
    // than the tree has persons.
    const auto threeBranches = [](qint32 id) {
        PersonDetails person;
        const char* branches[] = {"", "", "长房", "", "二房", "三房"};
        person.record.branch = QString::fromUtf8(branches[id]);
        return person;
    };
    RecordBook more(*three, format, kTitle, threeBranches);
    const std::vector<BookPage> morePages = AllPages(more);
    ASSERT_GE(morePages.size(), 2u);
    // Two branches are named and 等 stands for the rest, which keeps the header short however many
    // branches share a page.
    EXPECT_TRUE(TextIn(morePages[1], format.header).endsWith(QStringLiteral("长房、二房等")))
        << TextIn(morePages[1], format.header).toStdString();
}
