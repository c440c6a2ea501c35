#include "DragCursors.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <algorithm>

namespace {

enum class Box { Dotted, Plus };
enum class Mark { ArrowRight, ArrowUp, Pointer };

struct Picture {
    DragCursorId id;
    QPoint hotSpot;
    Mark mark;
    Box box;
    QPoint boxTopLeft;
};

// The box is 13 pixels square so a dotted outline has a dot on every corner.
constexpr int kBoxSpan = 12;

// Move and copy pictures of one drop mode share their arrow; the box is
// placed so the hot spot lands on it.
const std::array<Picture, 6> kBoxPictures = {{
    {IDC_DRAG_MOVE_CHILD, {9, 23}, Mark::ArrowRight, Box::Dotted, {9, 17}},
    {IDC_DRAG_COPY_CHILD, {15, 22}, Mark::ArrowRight, Box::Plus, {9, 16}},
    {IDC_DRAG_MOVE_SIBLING, {9, 23}, Mark::ArrowUp, Box::Dotted, {9, 17}},
    {IDC_DRAG_COPY_SIBLING, {15, 22}, Mark::ArrowUp, Box::Plus, {9, 16}},
    {IDC_DRAG_MOVE_ROOT, {25, 27}, Mark::Pointer, Box::Dotted, {13, 15}},
    {IDC_DRAG_COPY_ROOT, {15, 22}, Mark::Pointer, Box::Plus, {9, 16}},
}};

constexpr QPoint kNoDropHotSpot(15, 15);

size_t IndexOf(DragCursorId id) {
    const auto* found = std::find(kDragCursorIds.begin(), kDragCursorIds.end(), id);
    if (found == kDragCursorIds.end())
        found = std::find(kDragCursorIds.begin(), kDragCursorIds.end(), IDC_DRAG_NONE);
    return static_cast<size_t>(found - kDragCursorIds.begin());
}

// A block arrow with its point at `tip`; `back` is the unit step from the
// point towards the tail.
QPolygon BlockArrow(QPoint tip, QPoint back, int length) {
    const QPoint side(back.y(), back.x());
    const QPoint neck = tip + 4 * back;
    const QPoint tail = tip + length * back;
    return QPolygon({tip, neck + 4 * side, neck + 2 * side, tail + 2 * side, tail - 2 * side,
                     neck - 2 * side, neck - 4 * side});
}

// The shape of the standard pointer, its point at the top-left corner.
QPolygon PointerArrow() {
    return QPolygon({{0, 0}, {0, 15}, {4, 11}, {6, 16}, {8, 15}, {6, 10}, {11, 10}});
}

void DrawOutlined(QPainter& painter, const QPolygon& shape) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(shape);
}

void DrawMark(QPainter& painter, Mark mark) {
    switch (mark) {
    case Mark::ArrowRight: DrawOutlined(painter, BlockArrow({27, 8}, {-1, 0}, 16)); break;
    case Mark::ArrowUp: DrawOutlined(painter, BlockArrow({15, 0}, {0, 1}, 14)); break;
    case Mark::Pointer: DrawOutlined(painter, PointerArrow()); break;
    }
}

// White between black dots, so the outline shows on black and on white.
void DrawDottedBox(QPainter& painter, QPoint topLeft) {
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(topLeft, QSize(kBoxSpan, kBoxSpan)));
    painter.setPen(Qt::black);
    for (int offset = 0; offset <= kBoxSpan; offset += 2) {
        painter.drawPoint(topLeft + QPoint(offset, 0));
        painter.drawPoint(topLeft + QPoint(offset, kBoxSpan));
        painter.drawPoint(topLeft + QPoint(0, offset));
        painter.drawPoint(topLeft + QPoint(kBoxSpan, offset));
    }
}

void DrawPlusBox(QPainter& painter, QPoint topLeft) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(topLeft, QSize(kBoxSpan, kBoxSpan)));
    const QPoint centre = topLeft + QPoint(kBoxSpan / 2, kBoxSpan / 2);
    painter.drawLine(centre - QPoint(3, 0), centre + QPoint(3, 0));
    painter.drawLine(centre - QPoint(0, 3), centre + QPoint(0, 3));
}

QImage BlankPicture() {
    QImage image(DragCursors::kCursorSize, DragCursors::kCursorSize,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage DrawBoxPicture(const Picture& picture) {
    QImage image = BlankPicture();
    QPainter painter(&image);
    DrawMark(painter, picture.mark);
    if (picture.box == Box::Dotted)
        DrawDottedBox(painter, picture.boxTopLeft);
    else
        DrawPlusBox(painter, picture.boxTopLeft);
    return image;
}

// A black ring and bar with a white rim, the bar running through the hot spot.
QImage DrawNoDropPicture() {
    QImage image = BlankPicture();
    QPainter painter(&image);
    painter.setBrush(Qt::NoBrush);
    const QRect ring(kNoDropHotSpot - QPoint(11, 11), QSize(22, 22));
    const QPoint barOffset(8, 8);
    for (const auto& [colour, width] : {std::pair{Qt::white, 5}, std::pair{Qt::black, 3}}) {
        painter.setPen(QPen(colour, width));
        painter.drawEllipse(ring);
        painter.drawLine(kNoDropHotSpot - barOffset, kNoDropHotSpot + barOffset);
    }
    return image;
}

QCursor MakeCursor(const QImage& image, QPoint hotSpot) {
    return QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
}

} // namespace

DragCursors::DragCursors() {
    for (const Picture& picture : kBoxPictures)
        m_cursors[IndexOf(picture.id)] = MakeCursor(DrawBoxPicture(picture), picture.hotSpot);
    m_cursors[IndexOf(IDC_DRAG_NONE)] = MakeCursor(DrawNoDropPicture(), kNoDropHotSpot);
}

const QCursor& DragCursors::Cursor(DragCursorId id) const {
    return m_cursors[IndexOf(id)];
}

QPoint DragCursors::HotSpot(DragCursorId id) {
    const auto* found = std::find_if(kBoxPictures.begin(), kBoxPictures.end(),
                                     [id](const Picture& picture) { return picture.id == id; });
    return found == kBoxPictures.end() ? kNoDropHotSpot : found->hotSpot;
}
