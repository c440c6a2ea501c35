#pragma once

#include "BookPage.h"
#include "PageFormat.h"
#include "PersonRecord.h"
#include "TextMeasure.h"

#include <QString>
#include <QStringList>

#include <vector>

class RecordDates;

// What a book prints of its genealogy before the persons: the lines the
// title page adds below the book's name, and the sections between the
// title page and the body (谱序, 凡例, 字辈), each with its paragraphs.
struct FrontMatterText {
    struct Section {
        QString heading;        // "谱序"
        QStringList paragraphs; // as typed, a paragraph a line
        bool centred = false;   // the 字辈诗: a verse a line, centred, larger
    };

    // "西河堂", "民国三十五年（丙戌）修　公元1946年", the editors a line each.
    QStringList titleLines;
    std::vector<Section> sections;
};

// The line every 凡例 ends with, for the Western dates the book gives.
inline constexpr char kJulianConvention[] =
    "凡公元日期在1582年10月15日以前者，皆为儒略历；其后为格里历。";

// The front matter of `genealogy`: the title page's lines from its 堂号,
// year and editors; the 谱序 when there is one; the 凡例, the user's lines
// and, in a book that gives Western days (`westernDates`),
// kJulianConvention; the 字辈诗 when there is one.  `dates` (may be null)
// reads the year for its 干支 and Western year; a year it cannot read is
// printed as typed.
[[nodiscard]] FrontMatterText FrontMatterOf(const GenealogyRecord& genealogy,
                                            const RecordDates* dates, bool westernDates);

// One page of front matter: the section it belongs to, for the running
// header, and its text laid out in the body of the page.
struct FrontMatterPage {
    QString heading;
    BookPage content;
};

// The sections laid out on pages of `format`, each section from a new page
// under its heading, paragraphs indented two characters, broken as Chinese
// is set.
[[nodiscard]] std::vector<FrontMatterPage>
LayOutFrontMatter(const std::vector<FrontMatterText::Section>& sections, const PageFormat& format,
                  const TextMeasure& measure);
