#include "ToolBarIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace toolbaricons {

namespace {

const QColor kInk(0, 0, 128);

QIcon Draw(const std::function<void(QPainter&)>& paint) {
    QPixmap image(kButtonImageSize);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 1.5));
    paint(painter);
    painter.end();
    return QIcon(image);
}

QIcon Letter(const QString& letter) {
    return Draw([&letter](QPainter& painter) {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(13);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(QPoint(0, 0), kButtonImageSize), Qt::AlignCenter, letter);
    });
}

} // namespace

QIcon GenealogyManager() {
    return Letter(QStringLiteral("M"));
}

QIcon YearConverter() {
    return Letter(QStringLiteral("T"));
}

// Four arrow heads around a cross: a node may be moved any way.
QIcon AllowMove() {
    return Draw([](QPainter& painter) {
        painter.drawLine(QPointF(8, 1.5), QPointF(8, 13.5));
        painter.drawLine(QPointF(2, 7.5), QPointF(14, 7.5));
        painter.drawPolyline(QPolygonF{{5.5, 4}, {8, 1.5}, {10.5, 4}});
        painter.drawPolyline(QPolygonF{{5.5, 11}, {8, 13.5}, {10.5, 11}});
        painter.drawPolyline(QPolygonF{{4.5, 5}, {2, 7.5}, {4.5, 10}});
        painter.drawPolyline(QPolygonF{{11.5, 5}, {14, 7.5}, {11.5, 10}});
    });
}

// A magnifying glass.
QIcon Find() {
    return Draw([](QPainter& painter) {
        painter.drawEllipse(QRectF(2, 1.5, 8, 8));
        painter.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(9.5, 9), QPointF(13.5, 13));
    });
}

// A curved arrow turning back to the left; mirrored, forward to the right.
QIcon CurvedArrow(bool back) {
    return Draw([back](QPainter& painter) {
        if (!back) {
            painter.translate(kButtonImageSize.width(), 0);
            painter.scale(-1, 1);
        }
        QPainterPath curve(QPointF(3, 6));
        curve.cubicTo(QPointF(7, 2), QPointF(14, 4), QPointF(12.5, 12.5));
        painter.drawPath(curve);
        painter.drawPolyline(QPolygonF{{3, 2}, {3, 6.5}, {7.5, 6.5}});
    });
}

QIcon Undo() {
    return CurvedArrow(true);
}

QIcon Redo() {
    return CurvedArrow(false);
}

QIcon About() {
    return Letter(QStringLiteral("?"));
}

} // namespace toolbaricons
