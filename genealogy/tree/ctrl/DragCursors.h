#pragma once

#include <QCursor>
#include <QPoint>

#include <array>

// The cursors that show the drop mode of a node drag; each value is the
// cursor's resource id.  A dotted box stands for moving, a box with a plus
// sign for copying.
enum DragCursorId {
    IDC_DRAG_COPY_ROOT = 130,
    IDC_DRAG_MOVE_SIBLING = 131,
    IDC_DRAG_COPY_SIBLING = 132,
    IDC_DRAG_NONE = 140,
    IDC_DRAG_MOVE_ROOT = 142,
    IDC_DRAG_COPY_CHILD = 144,
    IDC_DRAG_MOVE_CHILD = 146,
};

inline constexpr std::array<DragCursorId, 7> kDragCursorIds = {
    IDC_DRAG_MOVE_CHILD, IDC_DRAG_COPY_CHILD, IDC_DRAG_MOVE_SIBLING, IDC_DRAG_COPY_SIBLING,
    IDC_DRAG_MOVE_ROOT,  IDC_DRAG_COPY_ROOT,  IDC_DRAG_NONE,
};

// The seven drag cursors, drawn once: 32x32 pictures in black and white on
// a transparent ground, so they show on any colour.  Each hot spot sits on
// a drawn pixel of its picture: the centre of the plus sign, the left edge
// of a dotted box beside an arrow, the corner of the dotted box beside the
// pointer, the bar of the no-drop sign.
class DragCursors {
public:
    static constexpr int kCursorSize = 32;

    DragCursors();

    // An id that is none of the seven gives the no-drop cursor.
    [[nodiscard]] const QCursor& Cursor(DragCursorId id) const;

    // In picture pixels from the top-left corner; the no-drop cursor's for
    // an id that is none of the seven.
    [[nodiscard]] static QPoint HotSpot(DragCursorId id);

private:
    std::array<QCursor, kDragCursorIds.size()> m_cursors;
};
