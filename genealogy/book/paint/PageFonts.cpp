/*
 * Works out for a text the font and the painter scale that together give the size and letter
 * spacing of the layout. Of picks the size to make the type at, Unspaced finds or makes the font,
 * and SpacingUnit turns dots into QFont's spacing units.
 */
#include "PageFonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// Spaced type is drawn at about this many dots an em: its spacing steps
// are then small, and Qt draws type larger than 256 dots an em many times
// more slowly.
constexpr double kSpacedDotsAnEm = 240;

} // namespace

PageFonts::PageFonts(QPainter& painter, const BookFace& face, double dotsPerInch)
    : m_painter(painter), m_face(face), m_dotsPerInch(dotsPerInch) {}

PageFonts::Font PageFonts::Of(const BookText& text) {
    // 10 pt at 600 dpi is 83.33 dots an em; spaced, it is made 240 / 83.33 = 2.88 times larger, at
    // 28.8 pt, and drawn at a scale of about 0.347.
    const double dotsAnEm = text.sizePt * m_dotsPerInch / 72;
    const bool spaced = text.spacingMm != 0;
    const double sizePt =
        spaced ? text.sizePt * std::max(1.0, kSpacedDotsAnEm / dotsAnEm) : text.sizePt;
    Font made = Unspaced(sizePt, text.bold);
    made.scale = dotsAnEm * made.scale;
    // Since made is a copy, the spacing does not reach the font kept in m_known.
    if (spaced)
        made.font.setLetterSpacing(QFont::AbsoluteSpacing, text.spacingMm * m_dotsPerInch / 25.4 /
                                                               made.scale / SpacingUnit());
    return made;
}

PageFonts::Font PageFonts::Unspaced(double sizePt, bool bold) {
    for (const Known& known : m_known)
        if (known.sizePt == sizePt && known.bold == bold)
            return known.font;
    QFont font = m_face.Font(sizePt, bold);
    m_painter.setFont(font);
    // pixelSize() is a whole number: type set at 83 dots for 83.33 is drawn at a scale of 1.004.
    const double perDot = 1.0 / m_painter.fontInfo().pixelSize();
    m_known.push_back({sizePt, bold, {font, perDot}});
    return m_known.back().font;
}

double PageFonts::SpacingUnit() {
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
