/*
 * Reads finished pages back for the tests. AllPages drains a book into a list, PageProblems checks
 * the geometry of one page, and TextIn recovers the words inside a rectangle. Paragraphs builds on
 * TextIn to rejoin what page ends have split.
 */
#include "PageChecks.h"

#include "TextMeasure.h"

#include <algorithm>

// Uses the book up: Next fills the same page object each time and returns false at the end, so
// each page is copied out before the next call.
std::vector<BookPage> AllPages(BookPages& book) {
    std::vector<BookPage> pages;
    BookPage page;
    while (book.Next(page))
        pages.push_back(page);
    return pages;
}

std::string PageProblems(const BookPage& page, const PageFormat& format) {
    const MmRect printable = format.Printable();
    std::string problems;
    auto note = [&](const std::string& what) {
        problems += "page " + std::to_string(page.pageNumber) + ": " + what + "\n";
    };
    for (size_t i = 0; i < page.boxes.size(); ++i) {
        if (!printable.Contains(page.boxes[i].rect))
            note("box " + std::to_string(i) + " outside the margins");
        for (size_t j = i + 1; j < page.boxes.size(); ++j)
            if (page.boxes[i].rect.Overlaps(page.boxes[j].rect))
                note("boxes " + std::to_string(i) + " and " + std::to_string(j) + " overlap");
    }
    for (const BookLine& line : page.lines) {
        // A line may run in either direction, so its ends are sorted to give a rectangle with no
        // negative side.
        const MmRect span{std::min(line.x1, line.x2), std::min(line.y1, line.y2),
                          std::abs(line.x2 - line.x1), std::abs(line.y2 - line.y1)};
        if (!printable.Contains(span))
            note("a line outside the margins");
    }
    const TextMeasure measure = EmTextMeasure();
    for (const BookText& text : page.texts) {
        // Type of 10 pt has an em of about 3.53 mm. An upright run then reaches 3.10 mm above its
        // baseline and 0.42 mm below it.
        const double em = text.sizePt * kMmPerPoint;
        const double length = measure(text.text, text.sizePt, false);
        // A turned run reads downwards from its baseline's start, its glyphs on the right.
        const MmRect line = text.turned ? MmRect{text.x - 0.12 * em, text.baseline, em, length}
                                        : MmRect{text.x, text.baseline - 0.88 * em, length, em};
        if (!printable.Contains(line))
            note("text " + text.text.toStdString() + " outside the margins");
    }
    return problems;
}

QString TextIn(const BookPage& page, const MmRect& rect) {
    QString joined;
    // Only the start of a run is tested, so one that begins inside and runs out on the right still
    // counts. The small slack on the left absorbs rounding where text starts exactly at the edge.
    for (const BookText& text : page.texts)
        if (text.baseline > rect.y && text.baseline < rect.Bottom() && text.x >= rect.x - 1e-6 &&
            text.x < rect.Right())
            joined += text.text;
    return joined;
}

// The paragraph of each person, joined over the pages it runs across.
std::map<qint32, QString> Paragraphs(const std::vector<BookPage>& pages) {
    // Pieces are appended as they are met, so the pages must be passed in book order.
    std::map<qint32, QString> text;
    for (const BookPage& page : pages)
        for (const BookBox& box : page.boxes)
            if (box.kind == BookBoxKind::Paragraph)
                text[box.personId] += TextIn(page, box.rect);
    return text;
}
