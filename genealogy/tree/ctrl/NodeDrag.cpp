/*
 * Turns a press, pointer hits and key events into a cursor, a drop target and at last a plan for
 * the drop. A press is only remembered until TakeDragStart hands the node out, and Begin then
 * resets the state of the drag. FeedbackFor chooses without storing anything; ChangeCursor and
 * MovedTo record the choice. PlanDrop works from that record, so without a recorded cursor it
 * plans nothing.
 */
#include "NodeDrag.h"

#include "FamilyTreeModel.h"

#include <Qt>

#include <utility>

namespace {

constexpr unsigned kOnItemFlags = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMINDENT |
                                  TVHT_ONITEMBUTTON | TVHT_ONITEMSTATEICON;

bool IsRootCursor(DragCursorId cursor) {
    return cursor == IDC_DRAG_MOVE_ROOT || cursor == IDC_DRAG_COPY_ROOT;
}

bool IsMoveCursor(DragCursorId cursor) {
    return cursor == IDC_DRAG_MOVE_ROOT || cursor == IDC_DRAG_MOVE_CHILD ||
           cursor == IDC_DRAG_MOVE_SIBLING;
}

bool IsChildCursor(DragCursorId cursor) {
    return cursor == IDC_DRAG_MOVE_CHILD || cursor == IDC_DRAG_COPY_CHILD;
}

} // namespace

void NodeDrag::Press(TreeNode* node, const QPoint& point) {
    m_pressPoint = point;
    m_pressedNode = node;
}

TreeNode* NodeDrag::TakeDragStart(const QPoint& point, int startDistance) {
    // The distance is the sum of both axes: 3 across and 4 down make 7, too short for a start
    // distance of 10.
    if (!m_pressedNode || (point - m_pressPoint).manhattanLength() < startDistance)
        return nullptr;
    return std::exchange(m_pressedNode, nullptr);
}

// The Ctrl state and the cursor are left as they are; SetControlDown, NoteKey and ClearCursor look
// after them.
void NodeDrag::Begin(TreeNode* source) {
    m_active = true;
    m_lastHitFlags = 0;
    m_topLevelDrop = false;
    m_source = source;
    m_dropTarget = nullptr;
    m_lastPoint = m_pressPoint;
}

void NodeDrag::Forget() {
    m_source = nullptr;
    m_dropTarget = nullptr;
}

void NodeDrag::NoteKey(int key, bool pressed, bool autoRepeat, bool controlHeld) {
    // For the Ctrl key itself the direction of the event decides, since the modifier state
    // reported with it may not reflect that change.
    m_controlDown = key == Qt::Key_Control ? pressed : controlHeld;
    // An F3 held since before the drag sends only repeats, which are skipped, so it must be
    // pressed anew to count.
    if (key == Qt::Key_F3 && !autoRepeat)
        m_topLevelDrop = pressed;
}

NodeDrag::Scroll NodeDrag::NoteHitFlags(unsigned flags) {
    if (flags == m_lastHitFlags)
        return Scroll::Unchanged;
    m_lastHitFlags = flags;
    if (flags & TVHT_ABOVE)
        return Scroll::Up;
    if (flags & TVHT_BELOW)
        return Scroll::Down;
    return Scroll::Stop;
}

NodeDrag::Feedback NodeDrag::FeedbackFor(const std::optional<TreeHitInfo>& hit) const {
    // F3 counts only once the pointer has moved.
    const bool topLevel = hit && m_topLevelDrop;
    const TreeHitInfo at = hit.value_or(TreeHitInfo{});
    // A top-level drop skips this test, so with F3 the pointer may be over the source's own
    // subtree or over no node.
    if (hit && !topLevel && (!at.node || FamilyTreeModel::IsWithin(at.node, m_source)))
        return {IDC_DRAG_NONE, nullptr};
    const bool copy = m_controlDown;
    if (topLevel)
        return {copy ? IDC_DRAG_COPY_ROOT : IDC_DRAG_MOVE_ROOT, at.node};
    // A hit on one of the item's own parts means beside that node; a hit elsewhere in its row
    // means under it.
    if (at.flags & kOnItemFlags)
        return {copy ? IDC_DRAG_COPY_SIBLING : IDC_DRAG_MOVE_SIBLING, at.node};
    return {copy ? IDC_DRAG_COPY_CHILD : IDC_DRAG_MOVE_CHILD, at.node};
}

void NodeDrag::MovedTo(const QPoint& point, TreeNode* highlight) {
    m_lastPoint = point;
    if (highlight)
        m_dropTarget = highlight;
}

bool NodeDrag::ChangeCursor(DragCursorId cursor) {
    if (m_cursor == cursor)
        return false;
    m_cursor = cursor;
    return true;
}

NodeDrag::DropPlan NodeDrag::PlanDrop(const TreeNode* firstTopLevel) const {
    const DragCursorId cursor = m_cursor.value_or(IDC_DRAG_NONE);
    const bool move = IsMoveCursor(cursor);
    // Handled before the refusals below, which therefore do not apply to top-level drops.
    if (IsRootCursor(cursor)) {
        // The target only shows where the pointer was; it may be in the
        // subtree that moves and then no longer exists.
        const bool goes = m_dropTarget && move && FamilyTreeModel::IsWithin(m_dropTarget, m_source);
        return {DropKind::TopLevel, goes ? nullptr : m_dropTarget, move};
    }
    // MovedTo keeps the old target when the highlight is null, so a target can linger after the
    // pointer has left it; the cursor is what cancels the drop then.
    if (!m_dropTarget || cursor == IDC_DRAG_NONE)
        return {DropKind::Nothing, nullptr, move};
    if (FamilyTreeModel::IsWithin(m_dropTarget, m_source) || m_dropTarget == firstTopLevel)
        return {DropKind::Refused, nullptr, move};
    return {IsChildCursor(cursor) ? DropKind::UnderTarget : DropKind::BesideTarget, m_dropTarget,
            move};
}
