/*
 * Draws a small head-and-shoulders figure in two colours and offers the pair as one icon with a
 * normal and a selected look. Create yields a list only when both pictures could be made.
 */
#include "PersonImageList.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kNormalFigure(128, 128, 128);
const QColor kSelectedFigure(0, 100, 0);

QPixmap DrawFigure(const QColor& colour) {
    QPixmap image(PersonImageList::kImageSize, PersonImageList::kImageSize);
    // A null pixmap cannot be painted on; it goes back as it is for Create to detect.
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(5, 1, 6, 6)); // head
    QPainterPath body;                       // shoulders and trunk down to the bottom edge
    // The trunk runs from x 2 to 14, centred on 8 like the head, and its top at y 8 leaves one
    // unit below the head's end at 7.
    body.moveTo(2, 16);
    body.lineTo(2, 12);
    body.quadTo(2, 8, 8, 8);
    body.quadTo(14, 8, 14, 12);
    body.lineTo(14, 16);
    body.closeSubpath();
    painter.drawPath(body);
    return image;
}

} // namespace

std::unique_ptr<PersonImageList> PersonImageList::Create() {
    auto list = std::make_unique<PersonImageList>();
    list->m_images = {DrawFigure(kNormalFigure), DrawFigure(kSelectedFigure)};
    for (const QPixmap& image : list->m_images) {
        if (image.isNull())
            return nullptr;
    }
    return list;
}

QIcon PersonImageList::NodeIcon() const {
    QIcon icon;
    // The indexes rely on the order in which Create fills the list: normal first, selected second.
    icon.addPixmap(m_images[0], QIcon::Normal);
    icon.addPixmap(m_images[1], QIcon::Selected);
    return icon;
}
