/*
 * Checks the front matter from the genealogy's typed fields to printed pages. FrontMatterOf turns
 * the record into title lines and headed sections, LayOutFrontMatter breaks sections into pages,
 * and ChartBook places those pages before its first chart. The tests follow that path in order.
 * They share one calendar, which supplies the cyclical and Western years on the title page.
 */
#include "FrontMatter.h"

#include "BookTestTrees.h"
#include "BookTree.h"
#include "ChartBook.h"
#include "PageChecks.h"
#include "RecordDates.h"

#include <gtest/gtest.h>

namespace {

// Loaded on the first call and kept for the whole run, so the address of the result can be stored
// in the case tables.
const RecordDates& Dates() {
    static const std::unique_ptr<RecordDates> dates =
        RecordDates::Load(QStringLiteral(CALENDAR_FILE));
    EXPECT_NE(dates, nullptr);
    return *dates;
}

TEST(FrontMatterTest, TheTitlePageNamesTheHallTheYearAndTheEditors) {
    struct Case {
        const char* compiled;
        const RecordDates* dates;
        const char* line;
    };
    // The typed year gains only what it lacks: the cyclical name unless it is already there, and
    // the Western year unless the typed one is Western. So 民国三十五年 gains both, 乾隆三十年乙酉 only
    // 公元1765年, and 2026年 only 丙午. With no calendar, or with text that gives no year, 修 is simply
    // appended.
    const Case cases[] = {
        {"民国三十五年", &Dates(), "民国三十五年（丙戌）修　公元1946年"},
        {"乾隆三十年乙酉", &Dates(), "乾隆三十年乙酉修　公元1765年"},
        {"2026年", &Dates(), "2026年（丙午）修"},
        {"民国三十五年", nullptr, "民国三十五年修"},
        {"不详", &Dates(), "不详修"},
    };
    for (const Case& c : cases) {
        GenealogyRecord genealogy;
        genealogy.front.hallName = QStringLiteral("西河堂");
        genealogy.front.compiled = QString::fromUtf8(c.compiled);
        // The blank line and the spaces around the second editor must vanish: two title lines are
        // expected from this text, not three.
        genealogy.front.editors = QStringLiteral("主修 林文远\n\n  纂修 林德厚 ");
        EXPECT_EQ(FrontMatterOf(genealogy, c.dates, true).titleLines,
                  (QStringList{QStringLiteral("西河堂"), QString::fromUtf8(c.line),
                               QStringLiteral("主修 林文远"), QStringLiteral("纂修 林德厚")}))
            << c.compiled;
    }
    // An empty record gives no lines at all, not a lone 修.
    EXPECT_TRUE(FrontMatterOf(GenealogyRecord{}, &Dates(), true).titleLines.isEmpty());
}

TEST(FrontMatterTest, TheConventionsSayWhichCalendarTheWesternDatesAreIn) {
    GenealogyRecord genealogy;
    // With nothing typed, the last argument alone decides whether there is a 凡例: false gives no
    // section, true gives one that holds just the calendar sentence.
    EXPECT_TRUE(FrontMatterOf(genealogy, &Dates(), false).sections.empty());
    FrontMatterText text = FrontMatterOf(genealogy, &Dates(), true);
    ASSERT_EQ(text.sections.size(), 1U);
    EXPECT_EQ(text.sections[0].heading, QStringLiteral("凡例"));
    EXPECT_EQ(text.sections[0].paragraphs, QStringList{QString::fromUtf8(kJulianConvention)});

    genealogy.front.preface = QStringLiteral("盖闻水有源，木有本。\n吾族自宋南迁。");
    genealogy.front.conventions = QStringLiteral("一、本谱以始迁祖为一世。");
    // The poem is split at the comma and at the space alike, so this text becomes three phrases,
    // each a paragraph of its own.
    genealogy.generationPoem = QStringLiteral("德文承绍，世泽 绵长");
    // The starting generation shows up as the closing note, 自第三世起.
    genealogy.poemStart = 3;
    text = FrontMatterOf(genealogy, &Dates(), true);
    ASSERT_EQ(text.sections.size(), 3U);
    EXPECT_EQ(text.sections[0].heading, QStringLiteral("谱序"));
    EXPECT_EQ(text.sections[0].paragraphs.size(), 2);
    // The calendar sentence follows the typed conventions and does not replace them.
    EXPECT_EQ(text.sections[1].paragraphs, (QStringList{QStringLiteral("一、本谱以始迁祖为一世。"),
                                                        QString::fromUtf8(kJulianConvention)}));
    EXPECT_EQ(text.sections[2].heading, QStringLiteral("字辈"));
    EXPECT_TRUE(text.sections[2].centred);
    EXPECT_EQ(text.sections[2].paragraphs,
              (QStringList{QStringLiteral("德文承绍"), QStringLiteral("世泽"),
                           QStringLiteral("绵长"), QStringLiteral("（自第三世起，每世一字）")}));
}

// A long 谱序 runs on to as many pages as it needs, each under its heading,
// with nothing off the page and every character printed once, in order.
TEST(FrontMatterTest, ALongPrefaceRunsOnWithinThePage) {
    // One round of the sentence is 28 characters, so the preface has 1680 and the section, which
    // holds it twice, 3360.
    QString preface;
    for (int i = 0; i < 60; ++i)
        preface += QStringLiteral("吾族自宋南迁，世居闽南，历二十余世，子孙繁衍，散处四方。");
    const FrontMatterText::Section section{QStringLiteral("谱序"), {preface, preface}};
    for (const PaperSize paper : {PaperSize::A4, PaperSize::Sixteenmo}) {
        const PageFormat format = PageFormat::Of(paper);
        const std::vector<FrontMatterPage> pages =
            LayOutFrontMatter({section}, format, EmTextMeasure());
        ASSERT_GE(pages.size(), 3U);
        QString printed;
        for (const FrontMatterPage& page : pages) {
            EXPECT_EQ(page.heading, QStringLiteral("谱序"));
            EXPECT_EQ(PageProblems(page.content, format), "");
            for (const BookText& text : page.content.texts)
                printed += text.text;
        }
        // The title 谱序 is expected once in the printed text, though each page carries it in its
        // heading field: pages that run on do not set it again.
        EXPECT_EQ(printed, QStringLiteral("谱序") + preface + preface);
    }
}

// The front matter comes between the title page and the first chart,
// numbered with the body and under the heading of its section.
TEST(FrontMatterTest, TheBookPrintsItAfterItsTitlePage) {
    GenealogyRecord genealogy;
    genealogy.front.hallName = QStringLiteral("西河堂");
    genealogy.generationPoem = QStringLiteral("德文承绍");
    const std::optional<BookTree> tree = BookTree::FromItemList(ListOf({{1, "林德厚"}}), 0);
    ASSERT_TRUE(tree);
    const PageFormat format = PageFormat::Of(PaperSize::A4);
    BookTitle title{QStringLiteral("林氏族谱"),
                    QStringLiteral("吊线图"),
                    {},
                    FrontMatterOf(genealogy, &Dates(), true)};
    ChartBook book(*tree, format, title, EmTextMeasure());
    const std::vector<BookPage> pages = AllPages(book);
    // The title page, 凡例, 字辈 and a single chart for the one person.
    ASSERT_EQ(pages.size(), 4U);
    EXPECT_TRUE(TextIn(pages[0], format.body).contains(QStringLiteral("西河堂")));
    const QStringList headings{QStringLiteral("凡例"), QStringLiteral("字辈"),
                               QStringLiteral("第一图")};
    // Page 0 is the title page, so the headings list is one behind the page index, and numbering
    // gives the first page after the title number 1.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(pages[size_t(i)].pageNumber, i);
        EXPECT_TRUE(TextIn(pages[size_t(i)], format.header).contains(headings[i - 1]))
            << TextIn(pages[size_t(i)], format.header).toStdString();
        EXPECT_EQ(PageProblems(pages[size_t(i)], format), "");
    }
}

} // namespace
