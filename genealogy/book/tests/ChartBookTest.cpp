/*
 * Checks the hanging charts: how a tree is divided into numbered figures, how the figures refer to
 * each other, how they share pages and how names are set. ChartPages runs a ChartBook to its end
 * and returns its pages, the title page at index 0 and the charts from 1 on. The tests then read
 * the boxes for structure and the texts for what is printed. ExpectSoundCharts holds the rules
 * that any tree must meet, in two passes: it first gathers members, continuations and cut bars
 * over all pages, then matches them, since a reference may point to a later page.
 */
#include "ChartBook.h"
#include "BookTestTrees.h"
#include "BookTree.h"
#include "PageChecks.h"
#include "PersonRecordStore.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

const BookTitle kTitle{QStringLiteral("林氏族谱"), QStringLiteral("吊线图"), {}};

// One place where a person stands. The box points into the page list under test, which has to stay
// alive and unchanged while places are in use.
struct PersonPlace {
    int figure = 0;
    const BookBox* box = nullptr;
};

// Checks every rule of the charts over all the pages of a book.
void ExpectSoundCharts(const BookTree& tree, const std::vector<BookPage>& pages,
                       const PageFormat& format) {
    // Keyed by person id, so the checks suit only trees where each id has one node; an heir
    // standing at two nodes would break the rule of one member box a person.
    std::map<qint32, int> generationOf;
    for (int i = 0; i < tree.Size(); ++i)
        generationOf[tree.At(i).personId] = tree.At(i).generation;
    std::map<qint32, std::vector<PersonPlace>> members;
    std::map<qint32, std::vector<PersonPlace>> continuations;
    // (figure, top of the box, at the right edge) -> (figure referred to,
    // forward), for cut bars
    std::map<std::tuple<int, double, bool>, std::pair<int, bool>> cuts;
    // Gathered over all pages and measured after the loop, when the full span of each figure is
    // known.
    std::map<int, std::pair<int, int>> generationsOf; // by figure: the lowest and the highest
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front().figure, 0); // the title page
    int nextFigure = 1;
    for (size_t p = 1; p < pages.size(); ++p) {
        const BookPage& page = pages[p];
        EXPECT_EQ(PageProblems(page, format), "");
        // A page holds the figures from its first on, in their order.
        EXPECT_EQ(page.figure, nextFigure);
        std::set<int> figures;
        for (const BookBox& box : page.boxes) {
            // Figure 0 marks a box that belongs to no chart, so it takes no part in the numbering.
            if (box.figure == 0)
                continue;
            figures.insert(box.figure);
            if (box.kind == BookBoxKind::Frame) // the figure's caption
                continue;
            if (box.kind == BookBoxKind::Reference) {
                // The half of the page tells which edge the bar was cut at: on A4, 210 mm wide, a
                // box starting beyond 105 mm counts as the right edge.
                const bool right = box.rect.x > page.widthMm / 2;
                cuts[{box.figure, box.rect.y, right}] = {box.referencedFigure,
                                                         box.referenceForward};
                continue;
            }
            const int generation = generationOf.at(box.personId);
            auto& [lowest, highest] =
                generationsOf.try_emplace(box.figure, 1 << 30, 0).first->second;
            // The starting pair 1 << 30 and 0 lies outside any real generation, so the first
            // person of a figure replaces both ends.
            lowest = std::min(lowest, generation);
            highest = std::max(highest, generation);
            (box.kind == BookBoxKind::Member ? members : continuations)[box.personId].push_back(
                {box.figure, &box});
        }
        ASSERT_FALSE(figures.empty()) << "page " << p;
        EXPECT_EQ(*figures.begin(), nextFigure) << "page " << p;
        // The numbers on a page may have no gap: figures 3, 4 and 5 after nextFigure 3 give a size
        // of 3, equal to 5 - 3 + 1.
        EXPECT_EQ(static_cast<int>(figures.size()), *figures.rbegin() - nextFigure + 1);
        nextFigure = *figures.rbegin() + 1;
    }
    for (const auto& [figure, span] : generationsOf)
        EXPECT_LE(span.second - span.first, ChartBook::kGenerationsPerChart - 1)
            << "figure " << figure;
    // Every person a member exactly once; a man on the last row whose line
    // goes on points to where he stands again, and that place points back.
    for (int i = 0; i < tree.Size(); ++i) {
        const BookTree::Person& person = tree.At(i);
        const auto found = members.find(person.personId);
        ASSERT_NE(found, members.end()) << person.name.toStdString();
        // Being found is not enough: a man drawn as a member on two charts would be counted twice,
        // as his second place must be a continuation.
        ASSERT_EQ(found->second.size(), 1u) << person.name.toStdString();
        const PersonPlace& place = found->second.front();
        const auto again = continuations.find(person.personId);
        // Without a forward reference his line ends here or is drawn on this same chart, so he may
        // not be repeated anywhere.
        if (!place.box->referenceForward) {
            EXPECT_EQ(again, continuations.end()) << person.name.toStdString();
            continue;
        }
        // Only a father has a line that can go on; a reference under a man without sons would lead
        // to an empty chart.
        EXPECT_GT(person.childCount, 0);
        ASSERT_NE(again, continuations.end()) << person.name.toStdString();
        ASSERT_EQ(again->second.size(), 1u);
        EXPECT_EQ(again->second.front().figure, place.box->referencedFigure);
        EXPECT_EQ(again->second.front().box->referencedFigure, place.figure);
    }
    // A bar cut at a figure's edge goes on at the same height on the figure
    // it names, which names this one back; "见" points on, "接" back.
    for (const auto& [where, reference] : cuts) {
        const auto& [from, top, right] = where;
        const auto& [figure, forward] = reference;
        EXPECT_EQ(forward, figure > from);
        // A bar that leaves at the right edge comes in at the left edge of the other figure, hence
        // !right. The height is part of the key and compared exactly, so both figures must compute
        // the same value, not merely a close one.
        const auto back = cuts.find({figure, top, !right});
        ASSERT_NE(back, cuts.end()) << "figure " << from;
        EXPECT_EQ(back->second.first, from);
    }
}

// The figures each person stands on as a member, by person id.
std::map<qint32, int> MemberFigures(const std::vector<BookPage>& pages) {
    // Holds one figure a person: a second member box with the same id would overwrite the first,
    // so this too is for trees without heirs at two nodes.
    std::map<qint32, int> figures;
    for (const BookPage& page : pages)
        for (const BookBox& box : page.boxes)
            if (box.kind == BookBoxKind::Member)
                figures[box.personId] = box.figure;
    return figures;
}

// The texts that stand inside a person's box on its page.
std::vector<const BookText*> TextsOfPerson(const BookPage& page, qint32 personId) {
    // The pointers lead into page.texts and keep its order, on which the callers rely when they
    // join characters or compare neighbours. The page must outlive them.
    std::vector<const BookText*> inside;
    for (const BookBox& box : page.boxes) {
        if (box.personId != personId || box.kind != BookBoxKind::Member)
            continue;
        // The baseline gets a tiny tolerance for rounding, and a text may begin up to 1 mm left of
        // the box.
        for (const BookText& text : page.texts)
            if (text.baseline > box.rect.y - 1e-6 && text.baseline < box.rect.Bottom() + 1e-6 &&
                text.x >= box.rect.x - 1 && text.x < box.rect.Right())
                inside.push_back(&text);
    }
    return inside;
}

std::vector<BookPage> ChartPages(const BookTree& tree, PaperSize size, ChartChoice choice = {}) {
    ChartBook book(tree, PageFormat::Of(size), kTitle, EmTextMeasure(), choice);
    std::vector<BookPage> pages = AllPages(book);
    // PageCount leaves out the title page, while AllPages returns it as well, hence the one more.
    EXPECT_EQ(static_cast<int>(pages.size()), book.PageCount() + 1);
    EXPECT_EQ(book.Done(), book.Total());
    return pages;
}

} // namespace

TEST(ChartBookTest, EveryShapeGivesSoundCharts) {
    // Each shape strains another rule: the deep line the passage from chart to chart, the wide
    // family the cut bars, and the clans both together with sharing of pages.
    const struct {
        const char* shape;
        TreeItemList list;
    } cases[] = {
        {"example clan", ExampleClan()}, {"deep line", FullTree(23, 1)},
        {"full tree", FullTree(9, 2)},   {"wide family", FullTree(2, 60)},
        {"mixed clan", MixedClan(3000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::optional<BookTree> tree = BookTree::FromItemList(c.list);
        ASSERT_TRUE(tree);
        for (PaperSize size : {PaperSize::A4, PaperSize::Sixteenmo})
            ExpectSoundCharts(*tree, ChartPages(*tree, size), PageFormat::Of(size));
    }
}

TEST(ChartBookTest, FiveGenerationsAChartTheLastRepeatedAtTheTopOfTheNext) {
    // A line of 13 generations: charts of 1-5, 5-9 and 9-13, narrow enough
    // to share one page.
    const std::optional<BookTree> tree = BookTree::FromItemList(FullTree(13, 1));
    ASSERT_TRUE(tree);
    const std::vector<BookPage> pages = ChartPages(*tree, PaperSize::A4);
    // The title page and one page of charts. Each chart after the first repeats one generation and
    // adds four, so 5 + 4 + 4 makes the 13.
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::vector<qint32>> expected = {
        {1, 2, 3, 4, 5}, {5, 6, 7, 8, 9}, {9, 10, 11, 12, 13}};
    std::vector<std::vector<qint32>> shown(3);
    for (const BookBox& box : pages[1].boxes)
        if (box.kind == BookBoxKind::Member || box.kind == BookBoxKind::Continuation)
            shown[static_cast<size_t>(box.figure - 1)].push_back(box.personId);
    EXPECT_EQ(shown, expected);
    // The references in Chinese numerals, one character a step.
    const QString text = TextIn(pages[1], {0, 0, 210, 297});
    EXPECT_EQ(text.count(QStringLiteral("见第二图")), 1);
    EXPECT_EQ(text.count(QStringLiteral("接第一图")), 1);
    EXPECT_EQ(text.count(QStringLiteral("见第三图")), 1);
    EXPECT_EQ(text.count(QStringLiteral("接第二图")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("第一图")));
}

TEST(ChartBookTest, AWideFamilyGoesOnOverThePagesWithItsBar) {
    const std::optional<BookTree> tree = BookTree::FromItemList(FullTree(2, 60));
    ASSERT_TRUE(tree);
    const std::vector<BookPage> pages = ChartPages(*tree, PaperSize::A4);
    // At 21 columns a page, 60 sons need 21 + 21 + 18, which is three pages at the least.
    ASSERT_GE(pages.size(), 4u); // the title and three pages of 21 columns or fewer
    // The father's part is the first figure, wherever it lies; the parts
    // at the ends have one cut edge, the others two.
    std::map<int, int> referencesOf;
    for (size_t p = 1; p < pages.size(); ++p)
        for (const BookBox& box : pages[p].boxes)
            if (box.kind == BookBoxKind::Reference)
                ++referencesOf[box.figure];
    // Three parts in a row have 1, 2 and 1 cut edges. Exactly two figures with a single edge mean
    // one unbroken chain; a gap in the middle would add two more ends.
    int ends = 0;
    for (const auto& [figure, references] : referencesOf) {
        EXPECT_TRUE(references == 1 || references == 2) << "figure " << figure;
        ends += references == 1;
    }
    EXPECT_EQ(ends, 2);
}

TEST(ChartBookTest, TheFounderIsOnTheFirstFigureAndTheNumbersFollowTheLine) {
    const struct {
        const char* shape;
        TreeItemList list;
    } cases[] = {
        {"wide family", FullTree(2, 60)},
        {"wide clan", FullTree(3, 12)},
        {"mixed clan", MixedClan(3000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::optional<BookTree> tree = BookTree::FromItemList(c.list);
        ASSERT_TRUE(tree);
        const std::map<qint32, int> figures = MemberFigures(ChartPages(*tree, PaperSize::A4));
        // Node 0 is the founder. In the wide family the father hangs above the middle of his sons,
        // so numbering from left to right alone would not be enough to give him figure 1.
        EXPECT_EQ(figures.at(tree->At(0).personId), 1);
        // No one stands on a figure before his father's.
        for (int i = 1; i < tree->Size(); ++i) {
            const BookTree::Person& person = tree->At(i);
            // A further founder has parent -1 and no father to compare with. Equal figures are
            // allowed, since father and son often share a chart.
            if (person.parent >= 0) {
                EXPECT_GE(figures.at(person.personId),
                          figures.at(tree->At(person.parent).personId));
            }
        }
    }
}

TEST(ChartBookTest, NarrowChartsShareAPageInTheirOrder) {
    // On each page but the last, the next page's first chart would not
    // have fitted: no page is left half empty.
    for (PaperSize size : {PaperSize::A4, PaperSize::Sixteenmo}) {
        const std::optional<BookTree> tree = BookTree::FromItemList(MixedClan(3000));
        ASSERT_TRUE(tree);
        const PageFormat format = PageFormat::Of(size);
        const std::vector<BookPage> pages = ChartPages(*tree, size);
        // One slot for each page, so that page numbers serve as indices; slot 0, the title page,
        // stays at zero and is left out below.
        std::vector<double> span(pages.size(), 0);
        std::vector<double> firstWidth(pages.size(), 0);
        std::vector<int> persons(pages.size(), 0);
        for (size_t p = 1; p < pages.size(); ++p) {
            std::map<int, std::pair<double, double>> extents; // by figure
            for (const BookBox& box : pages[p].boxes) {
                if (box.figure == 0)
                    continue;
                // The first box of a figure sets both edges and the later ones can only widen
                // them.
                auto& [left, right] =
                    extents.try_emplace(box.figure, box.rect.x, box.rect.Right()).first->second;
                left = std::min(left, box.rect.x);
                right = std::max(right, box.rect.Right());
                persons[p] += box.kind == BookBoxKind::Member;
            }
            // The map is sorted by figure number, so this runs from the left edge of the page's
            // first figure to the right edge of its last, which holds as long as figures stand
            // left to right in their order. The gaps between figures are inside the span.
            span[p] = extents.rbegin()->second.second - extents.begin()->second.first;
            firstWidth[p] = extents.begin()->second.second - extents.begin()->second.first;
        }
        // Each box keeps a little off its figure's edges, the gap between
        // figures is not counted: 10 mm of slack.
        for (size_t p = 1; p + 1 < pages.size(); ++p)
            EXPECT_GT(span[p] + firstWidth[p + 1], format.body.width - 10) << "page " << p;
        // Skips the title page's zero. The median is used so that a few thin pages, such as the
        // last one, do not fail a book whose pages are otherwise well filled.
        std::vector<int> sorted(persons.begin() + 1, persons.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_GE(sorted[sorted.size() / 2], 20);
    }
}

TEST(ChartBookTest, EveryNameIsOfOneSizeALongOneInTwoColumns) {
    // Person 2 has a name of twelve characters, too long for one column; persons 1 and 3, with
    // four and two, show that the others are not set larger for being short.
    const std::optional<BookTree> tree = BookTree::FromItemList(ListOf({
        {1, "欧阳德厚"},
        {2, "欧阳文远承业绍祖光宗耀世"},
        {2, "林文"},
    }));
    ASSERT_TRUE(tree);
    for (PaperSize size : {PaperSize::A4, PaperSize::Sixteenmo}) {
        const std::vector<BookPage> pages = ChartPages(*tree, size);
        ASSERT_EQ(pages.size(), 2u);
        std::set<double> sizes;
        std::set<double> columns;
        for (const BookText* text : TextsOfPerson(pages[1], 2)) {
            // Texts under 8 pt are marks, not names. Without this the mark's own size would enter
            // the set and there would be two sizes.
            if (text->sizePt < 8)
                continue; // the generation mark
            sizes.insert(text->sizePt);
            // All names share one size, so adding it shifts each column alike and the set still
            // counts distinct positions. Rounding to whole units joins characters of one column
            // that differ by a fraction.
            columns.insert(std::round(text->x + text->sizePt));
        }
        for (qint32 other : {1, 3})
            for (const BookText* text : TextsOfPerson(pages[1], other))
                if (text->sizePt >= 8)
                    sizes.insert(text->sizePt);
        // The set now holds the sizes of all three names, so a long name made smaller to fit would
        // leave two values.
        EXPECT_EQ(sizes.size(), 1u);
        EXPECT_EQ(columns.size(), 2u);
        EXPECT_EQ(PageProblems(pages[1], PageFormat::Of(size)), "");
    }
}

TEST(ChartBookTest, MarksStandVerticallyAndLatinLettersAreTurned) {
    const std::optional<BookTree> tree =
        BookTree::FromItemList(ListOf({{1, "林德厚"}, {2, "林某（早殇）"}, {2, "林《谱》—John"}}));
    ASSERT_TRUE(tree);
    const std::vector<BookPage> pages = ChartPages(*tree, PaperSize::A4);
    ASSERT_EQ(pages.size(), 2u);
    // The generation mark is one upright text and the name follows character by character, so the
    // two persons' texts join into one string with 二世 before each name.
    QString upright;
    QStringList turned;
    for (qint32 person : {2, 3}) {
        for (const BookText* text : TextsOfPerson(pages[1], person)) {
            if (text->turned)
                turned << text->text;
            else
                upright += text->text;
        }
    }
    // Brackets, title marks and the dash must come out as their vertical forms, ︵︶, ︽︾ and ︱, not
    // as the characters that were typed.
    EXPECT_EQ(upright, QStringLiteral("二世林某︵早殇︶二世林︽谱︾︱"));
    // The Latin letters stay together as a single turned text; four separate letters would make a
    // list of four.
    EXPECT_EQ(turned, QStringList{QStringLiteral("John")});
    EXPECT_EQ(PageProblems(pages[1], PageFormat::Of(PaperSize::A4)), "");
}

TEST(ChartBookTest, DaughtersWhenChosenHeirsAtBothNodesAndSonsInLawMarked) {
    // 林文达 (id 3) was born to 林德厚 and became the heir of his uncle
    // 林德贵, under whom he stands again; 林秀 (4) is a daughter; 王立 (6)
    // married into the family of 林德贵.
    TreeItemList list = ListOf({{1, "林始祖"},
                                {2, "林德厚"},
                                {3, "林文达"},
                                {3, "林秀"},
                                {2, "林德贵"},
                                {3, "林文达"},
                                {3, "王立"}});
    // entries[6] is node 5, the second 林文达, who gives up id 6 for 3. The ids after him do not
    // move, so 王立 at node 6 keeps id 7, the key used for his record below.
    list.entries[6].personId = 3;
    PersonRecordStore::Records records;
    records[3].lineage = {{QStringLiteral("出嗣"), QStringLiteral("3/2")}};
    records[4].sex = PersonSex::Female;
    records[7].lineage = {{QStringLiteral("入赘"), QString()}};
    std::optional<BookTree> tree = BookTree::FromItemList(list);
    ASSERT_TRUE(tree);
    // Has to come before the charts are made, because the links, the daughter mark and the lineage
    // kinds are read from the tree's nodes.
    tree->MarkRecords(records);
    EXPECT_EQ(tree->At(5).node, 2);
    EXPECT_EQ(tree->At(2).linkedNode, 5);
    EXPECT_EQ(tree->At(5).linkedNode, 2);
    EXPECT_TRUE(tree->At(5).takenIn);
    EXPECT_TRUE(tree->At(3).daughter);

    for (bool daughters : {false, true}) {
        SCOPED_TRACE(daughters);
        // The braces fill the ChartChoice. The tree itself keeps 林秀 in both rounds; only the
        // drawing of her box and her mark depends on the choice.
        const std::vector<BookPage> pages = ChartPages(*tree, PaperSize::A4, {daughters});
        ASSERT_EQ(pages.size(), 2u);
        const QString text = TextIn(pages[1], {0, 0, 210, 297});
        EXPECT_EQ(text.contains(QStringLiteral("林秀")), daughters);
        EXPECT_EQ(text.contains(QStringLiteral("女")), daughters);
        int heirBoxes = 0;
        for (const BookBox& box : pages[1].boxes)
            heirBoxes += box.personId == 3 && box.kind == BookBoxKind::Member;
        // Both of his nodes are members in their own right, not a member and a continuation, as he
        // stands under two fathers.
        EXPECT_EQ(heirBoxes, 2);
        // The whole clan fits on one chart, so the notes at both nodes name figure 1: one says
        // where he went as heir, the other where he was born.
        EXPECT_EQ(text.count(QStringLiteral("出嗣见第一图")), 1);
        EXPECT_EQ(text.count(QStringLiteral("本生见第一图")), 1);
        EXPECT_EQ(text.count(QStringLiteral("入赘")), 1);
        EXPECT_EQ(PageProblems(pages[1], PageFormat::Of(PaperSize::A4)), "");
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
    const std::vector<const BookText*> inside = TextsOfPerson(pages[1], person->personId);
    // One text for the mark and one for each of the three characters of the name.
    ASSERT_EQ(inside.size(), 4u);
    EXPECT_EQ(inside[0]->text, QStringLiteral("一世"));
    for (size_t i = 1; i < inside.size(); ++i) {
        // Text 0 is the mark, so text i carries character i - 1: text 1 is 林, text 3 is 厚.
        // Baselines grow down the page, so each must lie below the one before.
        EXPECT_EQ(inside[i]->text, QStringLiteral("林德厚").mid(static_cast<qsizetype>(i - 1), 1));
        EXPECT_GT(inside[i]->baseline, inside[i - 1]->baseline);
    }
    EXPECT_TRUE(TextIn(pages[0], {0, 0, 210, 297}).contains(QStringLiteral("林氏族谱")));
}
