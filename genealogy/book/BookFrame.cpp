#include "BookFrame.h"

namespace {

constexpr double kHeaderPt = 9;
constexpr double kFolioPt = 9;

void AddCentredLine(BookPage& page, const PageFormat& format, const QString& text, double top,
                    double sizePt, bool bold, const TextMeasure& measure) {
    // A long name is set smaller rather than past the margins.
    const double room = format.Printable().width;
    // Width grows nearly in step with size, so one scaling is enough: 200 mm of text in 160 mm of
    // room takes 36 pt down to 28.8 pt. It is measured again because the centring needs the real
    // width.
    double width = measure(text, sizePt, bold);
    if (width > room) {
        sizePt *= room / width;
        width = measure(text, sizePt, bold);
    }
    AddTextLine(page, text, (format.widthMm - width) / 2, top, sizePt, bold, measure);
}

// What the title page names under the form and the header after the
// genealogy's name: the section, or the branch; empty for the whole book.
QString PartName(const BookTitle& title) {
    if (!title.section.isEmpty())
        return title.section;
    return title.branchName.isEmpty() ? QString() : QStringLiteral("%1支").arg(title.branchName);
}

} // namespace

double BaselineBelowTop(double sizePt) {
    // The book face's ascent is 0.88 em; its descent 0.12 em fits below.
    return 0.88 * sizePt * kMmPerPoint;
}

MmRect AddTextLine(BookPage& page, const QString& text, double x, double top, double sizePt,
                   bool bold, const TextMeasure& measure, BookBoxKind kind) {
    // The box is one em high, which holds the ascent and descent assumed for the baseline.
    const MmRect rect{x, top, measure(text, sizePt, bold), sizePt * kMmPerPoint};
    page.texts.push_back({x, top + BaselineBelowTop(sizePt), sizePt, bold, text});
    page.boxes.push_back({rect, kind});
    return rect;
}

void AddTitlePage(BookPage& page, const PageFormat& format, const BookTitle& title,
                  const TextMeasure& measure) {
    page.pageNumber = 0;
    const double top = format.heightMm / 3;
    AddCentredLine(page, format, title.genealogyName, top, 36, true, measure);
    AddCentredLine(page, format, title.formName, top + 24, 20, false, measure);
    // A section's title page is its own: its name stands as large as the form's.
    if (const QString part = PartName(title); !part.isEmpty())
        AddCentredLine(page, format, part, top + 38, title.section.isEmpty() ? 14 : 20,
                       !title.section.isEmpty(), measure);
    constexpr double kFrontPt = 14;
    double lineTop = top + 64;
    for (const QString& line : title.front.titleLines) {
        if (lineTop + kFrontPt * kMmPerPoint > format.Printable().Bottom())
            break; // a list of editors longer than the page: the 谱序 has room for it
        AddCentredLine(page, format, line, lineTop, kFrontPt, false, measure);
        lineTop += kFrontPt * kMmPerPoint * 1.8;
    }
}

void AddPageFrame(BookPage& page, const PageFormat& format, const BookTitle& title,
                  const QString& extra, const TextMeasure& measure) {
    const MmRect& header = format.header;
    const double textTop = header.Bottom() - 2 - kHeaderPt * kMmPerPoint;
    QString left = title.genealogyName;
    if (const QString part = PartName(title); !part.isEmpty())
        left += u'·' + part;
    AddTextLine(page, left, header.x, textTop, kHeaderPt, false, measure);
    const QString right = extra.isEmpty() ? title.formName : title.formName + u'　' + extra;
    AddTextLine(page, right, header.Right() - measure(right, kHeaderPt, false), textTop, kHeaderPt,
                false, measure);
    page.lines.push_back({header.x, header.Bottom(), header.Right(), header.Bottom(), 0.3});
    const QString folio = QString::number(page.pageNumber);
    const MmRect& footer = format.footer;
    AddTextLine(page, folio, footer.x + (footer.width - measure(folio, kFolioPt, false)) / 2,
                footer.Bottom() - kFolioPt * kMmPerPoint, kFolioPt, false, measure);
}
