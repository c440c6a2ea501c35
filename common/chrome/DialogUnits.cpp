/*
 * Derives two base sizes from a font and scales template rectangles by them, with integer division
 * dropping fractions of a pixel.
 */
#include "DialogUnits.h"

#include <QFontMetrics>
#include <QWidget>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

} // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = static_cast<int>(sizeof kAlphabet - 1);
    // Rounds the average letter width half up: 52 letters 390 pixels wide give 390 / 26 = 15, then
    // 16 / 2 = 8 for 7.5.
    m_baseX = (metrics.horizontalAdvance(QLatin1String(kAlphabet)) / (letters / 2) + 1) / 2;
    m_baseY = metrics.height();
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    return {x * m_baseX / 4, y * m_baseY / 8, width * m_baseX / 4, height * m_baseY / 8};
}

QSize DialogUnits::ToPixels(int width, int height) const {
    return ToPixels(0, 0, width, height).size();
}

void DialogUnits::Place(QWidget& widget, int x, int y, int width, int height) const {
    widget.setGeometry(ToPixels(x, y, width, height));
}
