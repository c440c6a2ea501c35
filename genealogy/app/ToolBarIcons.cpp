#include "ToolBarIcons.h"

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

// The theme's picture named `name` where the desktop has one, else ours.
QIcon Themed(const char* name, const QIcon& ours) {
    return QIcon::fromTheme(QString::fromLatin1(name), ours);
}

} // namespace

// A closed book with an M on its cover: the no-genealogy title names the
// button by that letter, so no theme picture stands in for it.
QIcon GenealogyManager() {
    return Draw([](QPainter& painter) {
        painter.setBrush(QColor(155, 28, 28));
        painter.drawRoundedRect(QRectF(2.5, 0.5, 11, 14), 1.5, 1.5);
        painter.setPen(QPen(Qt::white, 1.3));
        painter.drawPolyline(QPolygonF{{5, 11}, {5, 3.5}, {8, 8}, {11, 3.5}, {11, 11}});
    });
}

// A calendar leaf: years of eras and AD years.
QIcon YearConverter() {
    return Themed("x-office-calendar", Draw([](QPainter& painter) {
                      painter.drawRect(QRectF(1.5, 2.5, 13, 11));
                      painter.fillRect(QRectF(1.5, 2.5, 13, 3), kInk);
                      for (double x : {4.5, 8.0, 11.5})
                          for (double y : {8.0, 11.0})
                              painter.drawPoint(QPointF(x, y));
                  }));
}

// Four arrow heads around a cross: a node may be moved any way.
QIcon AllowMove() {
    return Themed("transform-move", Draw([](QPainter& painter) {
                      painter.drawLine(QPointF(8, 1.5), QPointF(8, 13.5));
                      painter.drawLine(QPointF(2, 7.5), QPointF(14, 7.5));
                      painter.drawPolyline(QPolygonF{{5.5, 4}, {8, 1.5}, {10.5, 4}});
                      painter.drawPolyline(QPolygonF{{5.5, 11}, {8, 13.5}, {10.5, 11}});
                      painter.drawPolyline(QPolygonF{{4.5, 5}, {2, 7.5}, {4.5, 10}});
                      painter.drawPolyline(QPolygonF{{11.5, 5}, {14, 7.5}, {11.5, 10}});
                  }));
}

// A magnifying glass.
QIcon Find() {
    return Themed("edit-find", Draw([](QPainter& painter) {
                      painter.drawEllipse(QRectF(2, 1.5, 8, 8));
                      painter.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
                      painter.drawLine(QPointF(9.5, 9), QPointF(13.5, 13));
                  }));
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
    return Themed("edit-undo", CurvedArrow(true));
}

QIcon Redo() {
    return Themed("edit-redo", CurvedArrow(false));
}

// An "i" in a ring.
QIcon About() {
    return Themed("help-about", Draw([](QPainter& painter) {
                      painter.drawEllipse(QRectF(1.5, 1, 13, 13));
                      painter.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
                      painter.drawPoint(QPointF(8, 4.5));
                      painter.drawLine(QPointF(8, 7), QPointF(8, 11));
                  }));
}

// An open book: the user guide.
QIcon Guide() {
    return Themed("help-contents", Draw([](QPainter& painter) {
                      painter.drawPolyline(
                          QPolygonF{{8, 3.5}, {4, 2}, {1, 2.5}, {1, 12.5}, {4, 12}, {8, 13.5}});
                      painter.drawPolyline(
                          QPolygonF{{8, 3.5}, {12, 2}, {15, 2.5}, {15, 12.5}, {12, 12}, {8, 13.5}});
                      painter.drawLine(QPointF(8, 3.5), QPointF(8, 13.5));
                  }));
}

} // namespace toolbaricons
