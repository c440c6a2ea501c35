#include "PersonImageList.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kNormalFigure(128, 128, 128);
const QColor kSelectedFigure(0, 100, 0);
const QColor kNormalDaughter(190, 80, 110);

enum class Figure { Son, Daughter };

// A trunk symmetric about the middle: from the hem, `hemInset` in from
// each side at the bottom edge, up to the shoulders, `shoulderInset` in at
// height `shoulderY`, rounded to the neck.  A son's goes straight down; a
// daughter's narrow shoulders widen to a skirt.
QPainterPath Trunk(qreal hemInset, qreal shoulderInset, qreal shoulderY) {
    constexpr qreal size = PersonImageList::kImageSize;
    constexpr qreal middle = size / 2;
    QPainterPath body;
    body.moveTo(hemInset, size);
    body.lineTo(shoulderInset, shoulderY);
    body.quadTo(shoulderInset, 8, middle, 8);
    body.quadTo(size - shoulderInset, 8, size - shoulderInset, shoulderY);
    body.lineTo(size - hemInset, size);
    body.closeSubpath();
    return body;
}

QPixmap DrawFigure(Figure figure, const QColor& colour) {
    QPixmap image(PersonImageList::kImageSize, PersonImageList::kImageSize);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(5, 1, 6, 6)); // head
    painter.drawPath(figure == Figure::Son ? Trunk(2, 2, 12) : Trunk(1, 5, 10));
    return image;
}

} // namespace

std::unique_ptr<PersonImageList> PersonImageList::Create() {
    auto list = std::make_unique<PersonImageList>();
    list->m_images = {DrawFigure(Figure::Son, kNormalFigure),
                      DrawFigure(Figure::Son, kSelectedFigure),
                      DrawFigure(Figure::Daughter, kNormalDaughter),
                      DrawFigure(Figure::Daughter, kSelectedFigure)};
    for (const QPixmap& image : list->m_images) {
        if (image.isNull())
            return nullptr;
    }
    return list;
}

QIcon PersonImageList::Icon(int normalIndex) const {
    QIcon icon;
    icon.addPixmap(Image(normalIndex), QIcon::Normal);
    icon.addPixmap(Image(normalIndex + 1), QIcon::Selected);
    return icon;
}
