/*
 * Checks the charts as laid-out pages, without painting them. ChartPages makes all the pages of a
 * tree, and ExpectSoundCharts goes over them twice: first it gathers where persons and cut bars
 * stand, then it checks that the references between figures agree in both directions. The later
 * tests fix single cases, such as the split of generations, a family wider than a page and the
 * text inside a box.
 */
#include "ChartBook.h"
#include "BookTestTrees.h"
#include "BookTree.h"
#include "PageChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

const BookTitle kTitle{QStringLiteral("林氏族谱"), QStringLiteral("吊线图"), {}};

// `box` points into the pages under check, so these must stay unchanged while places are in use.
struct PersonPlace {
    int figure = 0;
    const BookBox* box = nullptr;
};

// Checks every rule of the charts over all the pages of a book.
void ExpectSoundCharts(const BookTree& tree, const std::vector<BookPage>& pages,
                       const PageFormat& format) {
    // Boxes carry a person id but the generation is needed, so it is looked up from the tree.
    std::map<qint32, int> generationOf;
    for (int i = 0; i < tree.Size(); ++i)
        generationOf[tree.At(i).personId] = tree.At(i).generation;
    std::map<qint32, std::vector<PersonPlace>> members;
    std::map<qint32, std::vector<PersonPlace>> continuations;
    // (figure, top of the box, forward) -> figure referred to, for cut bars
    std::map<std::tuple<int, double, bool>, int> cuts;
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front().figure, 0); // the title page
    for (size_t p = 1; p < pages.size(); ++p) {
        const BookPage& page = pages[p];
        // The title page is figure 0, which makes a page's position in the list its figure number.
        EXPECT_EQ(page.figure, static_cast<int>(p));
        EXPECT_EQ(PageProblems(page, format), "");
        // These starting values let a page without persons pass: the difference below is then
        // negative.
        int lowest = 1 << 30;
        int highest = 0;
        for (const BookBox& box : page.boxes) {
            if (box.kind == BookBoxKind::Reference) {
                // The height is part of the key and is compared exactly, so both halves of a cut
                // bar must have the same y.
                cuts[{page.figure, box.rect.y, box.referenceForward}] = box.referencedFigure;
                continue;
            }
            if (box.kind != BookBoxKind::Member && box.kind != BookBoxKind::Continuation)
                continue;
            const int generation = generationOf.at(box.personId);
            lowest = std::min(lowest, generation);
            highest = std::max(highest, generation);
            (box.kind == BookBoxKind::Member ? members : continuations)[box.personId].push_back(
                {page.figure, &box});
        }
        // A chart of generations 5 to 9 has a difference of 4, the most that five rows allow.
        EXPECT_LE(highest - lowest, ChartBook::kGenerationsPerChart - 1) << "figure " << p;
    }
    // Every person a member exactly once; a man on the last row whose line
    // goes on points to where he stands again, and that place points back.
    for (int i = 0; i < tree.Size(); ++i) {
        const BookTree::Person& person = tree.At(i);
        const auto found = members.find(person.personId);
        ASSERT_NE(found, members.end()) << person.name.toStdString();
        // Exactly one member box; a repeat at the top of a later chart must be a continuation
        // instead.
        ASSERT_EQ(found->second.size(), 1u) << person.name.toStdString();
        const PersonPlace& place = found->second.front();
        const auto again = continuations.find(person.personId);
        if (!place.box->referenceForward) {
            // Without a forward reference the line ends or goes on in the same chart, so the
            // person may not stand anywhere again.
            EXPECT_EQ(again, continuations.end()) << person.name.toStdString();
            continue;
        }
        // A reference onward makes sense only for a man with sons.
        EXPECT_GT(person.childCount, 0);
        ASSERT_NE(again, continuations.end()) << person.name.toStdString();
        ASSERT_EQ(again->second.size(), 1u);
        EXPECT_EQ(again->second.front().figure, place.box->referencedFigure);
        EXPECT_EQ(again->second.front().box->referencedFigure, place.figure);
    }
    // A bar cut at a page's edge goes on at the same height on the page
    // it names, which names this one back.
    for (const auto& [where, figure] : cuts) {
        const auto& [from, top, forward] = where;
        // A bar leaving figure 2 forward must name figure 3, and figure 3 must hold a backward one
        // at that height naming figure 2.
        EXPECT_EQ(figure, forward ? from + 1 : from - 1);
        const auto back = cuts.find({figure, top, !forward});
        ASSERT_NE(back, cuts.end()) << "figure " << from;
        EXPECT_EQ(back->second, from);
    }
}

// Done() is read after the pages are taken and must then equal the number of persons. The checks
// use EXPECT because ASSERT does not compile in a function that returns a value.
std::vector<BookPage> ChartPages(const BookTree& tree, PaperSize size) {
    ChartBook book(tree, PageFormat::Of(size), kTitle);
    std::vector<BookPage> pages = AllPages(book);
    EXPECT_EQ(static_cast<int>(pages.size()), book.FigureCount() + 1);
    EXPECT_EQ(book.Done(), tree.Size());
    return pages;
}

} // namespace

TEST(ChartBookTest, EveryShapeGivesSoundCharts) {
    // The shapes stress different limits: 23 generations in one line, 511 persons in a full tree,
    // 60 brothers in one row, and an irregular clan of up to 3000.
    const struct {
        const char* shape;
        TreeItemList list;
    } cases[] = {
        {"example clan", ExampleClan()}, {"deep line", FullTree(23, 1)},
        {"full tree", FullTree(9, 2)},   {"wide family", FullTree(2, 60)},
        {"mixed clan", MixedClan(3000)},
    };
    for (const auto& c : cases) {
        // Adds the shape's name to failures reported from inside the helpers.
        SCOPED_TRACE(c.shape);
        const std::optional<BookTree> tree = BookTree::FromItemList(c.list);
        ASSERT_TRUE(tree);
        for (PaperSize size : {PaperSize::A4, PaperSize::Sixteenmo})
            ExpectSoundCharts(*tree, ChartPages(*tree, size), PageFormat::Of(size));
    }
}

TEST(ChartBookTest, FiveGenerationsAChartTheLastRepeatedAtTheTopOfTheNext) {
    // A line of 13 generations: charts of 1-5, 5-9 and 9-13.
    const std::optional<BookTree> tree = BookTree::FromItemList(FullTree(13, 1));
    ASSERT_TRUE(tree);
    const std::vector<BookPage> pages = ChartPages(*tree, PaperSize::A4);
    // The title page and three charts.
    ASSERT_EQ(pages.size(), 4u);
    const std::vector<std::vector<qint32>> expected = {
        {1, 2, 3, 4, 5}, {5, 6, 7, 8, 9}, {9, 10, 11, 12, 13}};
    for (size_t figure = 1; figure <= 3; ++figure) {
        std::vector<qint32> shown;
        for (const BookBox& box : pages[figure].boxes)
            if (box.kind == BookBoxKind::Member || box.kind == BookBoxKind::Continuation)
                shown.push_back(box.personId);
        // The order counts too: boxes must come from the top generation down. Persons 5 and 9
        // appear twice, as member on one chart and as continuation on the next.
        EXPECT_EQ(shown, expected[figure - 1]) << "figure " << figure;
    }
    // The rectangle covers the whole A4 page in millimetres, so the reference may stand anywhere
    // on it.
    EXPECT_TRUE(TextIn(pages[1], {0, 0, 210, 297}).contains(QStringLiteral("见第2图")));
    EXPECT_TRUE(TextIn(pages[2], {0, 0, 210, 297}).contains(QStringLiteral("接第1图")));
    EXPECT_TRUE(TextIn(pages[2], {0, 0, 210, 297}).contains(QStringLiteral("见第3图")));
}

TEST(ChartBookTest, AWideFamilyGoesOnOverThePagesWithItsBar) {
    const std::optional<BookTree> tree = BookTree::FromItemList(FullTree(2, 60));
    ASSERT_TRUE(tree);
    const std::vector<BookPage> pages = ChartPages(*tree, PaperSize::A4);
    // 60 sons at no more than 21 a page need at least three pages, since two hold 42.
    ASSERT_GE(pages.size(), 4u); // the title and three pages of 21 columns or fewer
    for (size_t p = 1; p < pages.size(); ++p) {
        int references = 0;
        for (const BookBox& box : pages[p].boxes)
            references += box.kind == BookBoxKind::Reference;
        // The first and last pages are cut on one side, those between on both: with three charts
        // the counts are 1, 2, 1.
        EXPECT_EQ(references, p == 1 || p + 1 == pages.size() ? 1 : 2) << "page " << p;
    }
}

TEST(ChartBookTest, NamesStandVerticallyUnderTheirGenerationMark) {
    const std::optional<BookTree> tree = BookTree::FromItemList(ListOf({{1, "林德厚"}}));
    ASSERT_TRUE(tree);
    const std::vector<BookPage> pages = ChartPages(*tree, PaperSize::A4);
    ASSERT_EQ(pages.size(), 2u);
    const BookBox* person = nullptr;
    for (const BookBox& box : pages[1].boxes)
        if (box.kind == BookBoxKind::Member)
            person = &box;
    ASSERT_NE(person, nullptr);
    std::vector<const BookText*> inside;
    // Tests the height alone, which is enough because this page has a single person box.
    for (const BookText& text : pages[1].texts)
        if (text.baseline > person->rect.y && text.baseline < person->rect.Bottom())
            inside.push_back(&text);
    // The generation mark and the three characters of the name, each a text of its own.
    ASSERT_EQ(inside.size(), 4u);
    EXPECT_EQ(inside[0]->text, QStringLiteral("一世"));
    for (size_t i = 1; i < inside.size(); ++i) {
        // Text 1 is compared with 林, text 2 with 德, text 3 with 厚; the growing baselines mean each
        // stands below the one before.
        EXPECT_EQ(inside[i]->text, QStringLiteral("林德厚").mid(static_cast<qsizetype>(i - 1), 1));
        EXPECT_GT(inside[i]->baseline, inside[i - 1]->baseline);
    }
    EXPECT_TRUE(TextIn(pages[0], {0, 0, 210, 297}).contains(QStringLiteral("林氏族谱")));
}
