/*
 * Checks the drag cursors through their public interface: ids, hot spots, and the pixels read back
 * from each QCursor. The tests build their own DragCursors and share just two helpers, one that
 * turns a cursor into an image of known pixel format and one that tells drawn pixels from
 * transparent ones. A table of literal values pins down ids and hot spots, while the pixel tests
 * look at colours, differences between pictures, and the plus sign that tells copying from moving.
 * An id outside the set is tried last.
 */
#include "DragCursors.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The fixed ARGB32 format lets pixels be compared with qRgb values, and whole images with each
// other, whatever format the pixmap uses.
QImage Picture(const DragCursors& cursors, DragCursorId id) {
    return cursors.Cursor(id).pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool IsDrawn(const QImage& image, QPoint at) {
    return qAlpha(image.pixel(at)) != 0;
}

struct Expected {
    DragCursorId id;
    int resourceId;
    QPoint hotSpot;
};

// The numbers are written out instead of being taken from the enum, so renumbering an enumerator
// or moving a hot spot fails the test.
const Expected kExpected[] = {
    {IDC_DRAG_MOVE_CHILD, 146, {9, 23}},   {IDC_DRAG_COPY_CHILD, 144, {15, 22}},
    {IDC_DRAG_MOVE_SIBLING, 131, {9, 23}}, {IDC_DRAG_COPY_SIBLING, 132, {15, 22}},
    {IDC_DRAG_MOVE_ROOT, 142, {25, 27}},   {IDC_DRAG_COPY_ROOT, 130, {15, 22}},
    {IDC_DRAG_NONE, 140, {15, 15}},
};

TEST(DragCursorsTest, EachCursorHasItsIdSizeAndHotSpotOnADrawnPixel) {
    const DragCursors cursors;
    ASSERT_EQ(std::size(kExpected), kDragCursorIds.size());
    for (const Expected& row : kExpected) {
        SCOPED_TRACE(row.resourceId);
        EXPECT_EQ(static_cast<int>(row.id), row.resourceId);
        EXPECT_EQ(DragCursors::HotSpot(row.id), row.hotSpot);
        const QCursor& cursor = cursors.Cursor(row.id);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.hotSpot(), row.hotSpot);
        const QImage image = Picture(cursors, row.id);
        // Fatal on a mismatch, because the next check reads the pixel at the hot spot and needs it
        // to lie inside the image.
        ASSERT_EQ(image.size(), QSize(32, 32));
        EXPECT_TRUE(IsDrawn(image, row.hotSpot));
    }
}

// Black and white only, on a transparent ground, with both colours present
// so the picture shows on a dark and on a light background.
TEST(DragCursorsTest, PicturesAreBlackAndWhiteOnATransparentGround) {
    const DragCursors cursors;
    for (DragCursorId id : kDragCursorIds) {
        SCOPED_TRACE(static_cast<int>(id));
        const QImage image = Picture(cursors, id);
        int black = 0;
        int white = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) == 0)
                    continue;
                ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
                ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255))
                    << x << "," << y;
                ++(pixel == qRgb(0, 0, 0) ? black : white);
            }
        }
        EXPECT_GT(black, 0);
        EXPECT_GT(white, 0);
        EXPECT_FALSE(IsDrawn(image, {31, 0}));
    }
}

TEST(DragCursorsTest, EveryPictureDiffersFromEveryOther) {
    const DragCursors cursors;
    // Starting j at i + 1 compares each pair once: seven ids give 21 pairs.
    for (size_t i = 0; i < kDragCursorIds.size(); ++i) {
        for (size_t j = i + 1; j < kDragCursorIds.size(); ++j) {
            EXPECT_NE(Picture(cursors, kDragCursorIds[i]), Picture(cursors, kDragCursorIds[j]))
                << kDragCursorIds[i] << " and " << kDragCursorIds[j];
        }
    }
}

// The copy pictures carry a plus sign through their hot spot; the move
// pictures' dotted box leaves the same spot open.
TEST(DragCursorsTest, CopyPicturesHaveAPlusWhereMovePicturesHaveNone) {
    const DragCursors cursors;
    const QPoint plusCentre(15, 22);
    for (DragCursorId id : {IDC_DRAG_COPY_CHILD, IDC_DRAG_COPY_SIBLING, IDC_DRAG_COPY_ROOT}) {
        const QImage image = Picture(cursors, id);
        // The arms reach two pixels from the centre: (15,22), (17,22), (13,22), (15,24) and
        // (15,20) are black, while the diagonal (17,24) between two arms is white.
        for (QPoint arm : {QPoint(0, 0), QPoint(2, 0), QPoint(-2, 0), QPoint(0, 2), QPoint(0, -2)})
            EXPECT_EQ(image.pixel(plusCentre + arm), qRgb(0, 0, 0)) << id;
        EXPECT_EQ(image.pixel(plusCentre + QPoint(2, 2)), qRgb(255, 255, 255)) << id;
    }
    // qRgb gives an opaque black, so a transparent pixel passes here as well as a white one.
    for (DragCursorId id : {IDC_DRAG_MOVE_CHILD, IDC_DRAG_MOVE_SIBLING, IDC_DRAG_MOVE_ROOT})
        EXPECT_NE(Picture(cursors, id).pixel(plusCentre), qRgb(0, 0, 0)) << id;
}

TEST(DragCursorsTest, AnUnknownIdGivesTheNoDropCursor) {
    const DragCursors cursors;
    const auto unknown = static_cast<DragCursorId>(139);
    EXPECT_EQ(Picture(cursors, unknown), Picture(cursors, IDC_DRAG_NONE));
    EXPECT_EQ(DragCursors::HotSpot(unknown), QPoint(15, 15));
}

} // namespace
