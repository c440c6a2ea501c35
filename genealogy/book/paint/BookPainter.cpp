#include "BookPainter.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <vector>

namespace {

// Spaced type is drawn at about this many dots an em: its spacing steps
// are then small, and Qt draws type larger than 256 dots an em many times
// more slowly.
constexpr double kSpacedDotsAnEm = 240;

// The fonts of one page's texts, each made once: a font made anew is
// looked up in the font database again when drawn.
//
// Qt sets type in whole device dots and spaces letters in steps of its
// own: drawn scaled, type takes the width it was laid out with, and
// spaced type, drawn large and scaled down, its spacing too.
class PageFonts {
public:
    struct Font {
        QFont font;
        double scale = 1; // the painter's scale to draw it with
    };

    PageFonts(QPainter& painter, const BookFace& face, double dotsPerInch)
        : m_painter(painter), m_face(face), m_dotsPerInch(dotsPerInch) {}

    Font Of(const BookText& text) {
        const double dotsAnEm = text.sizePt * m_dotsPerInch / 72;
        const bool spaced = text.spacingMm != 0;
        const double sizePt =
            spaced ? text.sizePt * std::max(1.0, kSpacedDotsAnEm / dotsAnEm) : text.sizePt;
        Font made = Unspaced(sizePt, text.bold);
        made.scale = dotsAnEm * made.scale;
        if (spaced)
            made.font.setLetterSpacing(QFont::AbsoluteSpacing, text.spacingMm * m_dotsPerInch /
                                                                   25.4 / made.scale /
                                                                   SpacingUnit());
        return made;
    }

private:
    struct Known {
        double sizePt;
        bool bold;
        Font font; // its scale per dot an em of the size laid out
    };

    Font Unspaced(double sizePt, bool bold) {
        for (const Known& known : m_known)
            if (known.sizePt == sizePt && known.bold == bold)
                return known.font;
        QFont font = m_face.Font(sizePt, bold);
        m_painter.setFont(font);
        const double perDot = 1.0 / m_painter.fontInfo().pixelSize();
        m_known.push_back({sizePt, bold, {font, perDot}});
        return m_known.back().font;
    }

    // How many dots one unit of QFont's absolute letter spacing adds after
    // each character.
    double SpacingUnit() {
        if (m_spacingUnit == 0) {
            const QFont plain = m_face.Font(10, false);
            QFont spaced = plain;
            spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
            const QString sample = QStringLiteral("林");
            m_spacingUnit = QFontMetricsF(spaced, m_painter.device()).horizontalAdvance(sample) -
                            QFontMetricsF(plain, m_painter.device()).horizontalAdvance(sample);
        }
        return m_spacingUnit;
    }

    QPainter& m_painter;
    const BookFace& m_face;
    const double m_dotsPerInch;
    std::vector<Known> m_known;
    double m_spacingUnit = 0;
};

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
    PageFonts fonts(painter, face, dotsPerInch);
    const BookText* last = nullptr;
    double scale = 1;
    for (const BookText& text : page.texts) {
        if (last == nullptr || text.sizePt != last->sizePt || text.bold != last->bold ||
            text.spacingMm != last->spacingMm) {
            const PageFonts::Font font = fonts.Of(text);
            painter.setFont(font.font);
            if (font.scale != scale || last == nullptr)
                painter.setTransform(QTransform::fromScale(font.scale, font.scale));
            scale = font.scale;
        }
        last = &text;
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
