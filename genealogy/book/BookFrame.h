#pragma once

#include "BookPage.h"
#include "FrontMatter.h"
#include "PageFormat.h"
#include "TextMeasure.h"

#include <QString>

// What the title page and the running header name.
struct BookTitle {
    QString genealogyName; // "林氏族谱"
    QString formName;      // "吊线图" or "世系录"
    QString branchName; // the man a branch is named after ("林文远"); empty for the whole book
    FrontMatterText front = {}; // the title page's further lines and the pages after it
    // A part of a sectioned book ("长房", "林文远支"), named instead of the branch.
    QString section = {};
    int firstPageNumber = 1; // of the page after the title: a part of a volume goes on counting
};

// The title page: the genealogy's name, the form and the section or branch, centred,
// and below them the front matter's title lines.
void AddTitlePage(BookPage& page, const PageFormat& format, const BookTitle& title,
                  const TextMeasure& measure);

// The running header (the genealogy's name on the left, the form and
// `extra`, such as "第3图", on the right, a rule below) and the page
// number at the foot.
void AddPageFrame(BookPage& page, const PageFormat& format, const BookTitle& title,
                  const QString& extra, const TextMeasure& measure);

// A line of text with its box, its left end at `x` and its top at `top`.
// Returns the box.
MmRect AddTextLine(BookPage& page, const QString& text, double x, double top, double sizePt,
                   bool bold, const TextMeasure& measure, BookBoxKind kind = BookBoxKind::Frame);

// Where the baseline of a line of `sizePt` type lies below the line's top.
[[nodiscard]] double BaselineBelowTop(double sizePt);
