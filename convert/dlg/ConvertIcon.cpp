/*
 * Draws the icon in code, a white character on a rounded red square, once for each size so that a
 * small icon need not be scaled down from a large one.
 */
#include "ConvertIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap IconImage(int size) {
    QPixmap image(size, size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(160, 30, 30));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    QFont font = painter.font();
    // In pixels, so the character keeps its proportion to the square: 48 gives 36.
    font.setPixelSize(size * 3 / 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUtf8("年"));
    return image;
}

} // namespace

QIcon ConvertIcon() {
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(IconImage(size));
    return icon;
}
