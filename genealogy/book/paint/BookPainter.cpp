#include "BookPainter.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QTransform>

namespace {

constexpr double kSpacedMagnification = 16;

// How many dots of the painter's device one unit of QFont's absolute
// letter spacing adds after each character.
double LetterSpacingUnit(const QPainter& painter, const BookFace& face) {
    const QFont plain = face.Font(10, false);
    QFont spaced = plain;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    const QString sample = QStringLiteral("林");
    return QFontMetricsF(spaced, painter.device()).horizontalAdvance(sample) -
           QFontMetricsF(plain, painter.device()).horizontalAdvance(sample);
}

} // namespace

void BookPainter::DrawPage(QPainter& painter, const BookPage& page, double dotsPerInch,
                           const BookFace& face) {
    const double dots = dotsPerInch / 25.4;
    for (const BookLine& line : page.lines) {
        QPen pen(Qt::black, line.widthMm * dots);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(line.x1 * dots, line.y1 * dots),
                         QPointF(line.x2 * dots, line.y2 * dots));
    }
    painter.setPen(Qt::black);
    const double spacingUnit = LetterSpacingUnit(painter, face);
    const BookText* last = nullptr;
    double scale = 1;
    for (const BookText& text : page.texts) {
        if (last == nullptr || text.sizePt != last->sizePt || text.bold != last->bold ||
            text.spacingMm != last->spacingMm) {
            // Qt sets type in whole device dots and spaces letters in
            // steps of its own: drawn scaled, type takes the width it was
            // laid out with, and spaced type, drawn large and scaled down,
            // its spacing too.
            const double magnify = text.spacingMm != 0 ? kSpacedMagnification : 1;
            QFont font = face.Font(text.sizePt * magnify, text.bold);
            painter.setFont(font);
            scale = text.sizePt * dotsPerInch / 72 / painter.fontInfo().pixelSize();
            if (text.spacingMm != 0) {
                font.setLetterSpacing(QFont::AbsoluteSpacing,
                                      text.spacingMm * dots / scale / spacingUnit);
                painter.setFont(font);
            }
            painter.setTransform(QTransform::fromScale(scale, scale));
        }
        last = &text;
        painter.drawText(QPointF(text.x * dots / scale, text.baseline * dots / scale), text.text);
    }
    painter.resetTransform();
}

BookPainter::Outcome BookPainter::PaintBook(BookPages& book, QPagedPaintDevice& device,
                                            const Progress& progress) {
    const BookFace face;
    if (!face.IsInstalled())
        return Outcome::NoFace;
    BookPage page;
    if (!book.Next(page))
        return Outcome::Done;
    const QPageSize size(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter);
    device.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&device))
        return Outcome::CannotPaint;
    // Qt puts the painter's origin at the printable area; with no margins
    // that is the sheet's corner.
    const double dotsPerInch = device.logicalDpiX();
    for (bool first = true;; first = false) {
        if (!first && !device.newPage()) {
            painter.end();
            return Outcome::CannotPaint;
        }
        DrawPage(painter, page, dotsPerInch, face);
        if (progress && !progress(book.Done(), book.Total())) {
            painter.end();
            return Outcome::Cancelled;
        }
        if (!book.Next(page))
            break;
    }
    painter.end();
    return Outcome::Done;
}
