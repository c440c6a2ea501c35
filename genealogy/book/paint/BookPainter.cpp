/*
 * Turns pages laid out in millimetres into painter calls on a paged device, pulling one page at a
 * time from the book. PaintBook reads the first page before it starts the painter, because that
 * page's size sets the layout, then draws, reports progress and fetches the next page in turn.
 * DrawPage draws the lines first and the texts over them, and puts the painter's transform back at
 * the end.
 */
#include "BookPainter.h"

#include "PageFonts.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QTransform>

void BookPainter::DrawPage(QPainter& painter, const BookPage& page, double dotsPerInch,
                           const BookFace& face) {
    // At 600 dots an inch a millimetre is about 23.62 dots.
    const double dots = dotsPerInch / 25.4;
    for (const BookLine& line : page.lines) {
        QPen pen(Qt::black, line.widthMm * dots);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(line.x1 * dots, line.y1 * dots),
                         QPointF(line.x2 * dots, line.y2 * dots));
    }
    painter.setPen(Qt::black);
    PageFonts fonts(painter, face, dotsPerInch);
    const QTransform device = painter.worldTransform();
    const BookText* last = nullptr;
    double scale = 1;
    for (const BookText& text : page.texts) {
        if (last == nullptr || text.sizePt != last->sizePt || text.bold != last->bold ||
            text.spacingMm != last->spacingMm) {
            // Of may set a font on the painter itself, so setFont has to come after it.
            const PageFonts::Font font = fonts.Of(text);
            painter.setFont(font.font);
            if (font.scale != scale || last == nullptr)
                painter.setWorldTransform(QTransform::fromScale(font.scale, font.scale) * device);
            scale = font.scale;
        }
        last = &text;
        // The world transform multiplies by scale again, so dividing here leaves the text at its
        // place on the page.
        const QPointF at(text.x * dots / scale, text.baseline * dots / scale);
        if (!text.turned) {
            painter.drawText(at, text.text);
            continue;
        }
        painter.save();
        painter.translate(at);
        painter.rotate(90);
        painter.drawText(QPointF(), text.text);
        painter.restore();
    }
    painter.setWorldTransform(device);
}

BookPainter::Outcome BookPainter::PaintBook(BookPages& book, QPagedPaintDevice& device,
                                            const Progress& progress) {
    const BookFace face;
    if (!face.IsInstalled())
        return Outcome::NoFace;
    BookPage page;
    // A book without pages is Done, with the device untouched.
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
        // Asked for only when another page waits, so no blank one follows the last.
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
