// Moving and copying subtrees by dragging them with the mouse.  The
// control handles the mouse itself, with the mouse grabbed, so the drop
// mode can follow Ctrl and F3 and the pointer outside the control scrolls.

#include "FamilyTreeCtrl.h"

#include "NodeLabelDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

constexpr int kScrollPeriodMs = 100;
constexpr unsigned kOnItemFlags = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMINDENT |
                                  TVHT_ONITEMBUTTON | TVHT_ONITEMSTATEICON;

bool IsRootCursor(DragCursorId cursor) {
    return cursor == IDC_DRAG_MOVE_ROOT || cursor == IDC_DRAG_COPY_ROOT;
}

bool IsMoveCursor(DragCursorId cursor) {
    return cursor == IDC_DRAG_MOVE_ROOT || cursor == IDC_DRAG_MOVE_CHILD ||
           cursor == IDC_DRAG_MOVE_SIBLING;
}

} // namespace

CFamilyTreeCtrl::HitTestInfo CFamilyTreeCtrl::HitTest(const QPoint& point) const {
    const QRect area = viewport()->rect();
    unsigned outside = 0;
    if (point.y() < area.top())
        outside |= TVHT_ABOVE;
    else if (point.y() > area.bottom())
        outside |= TVHT_BELOW;
    if (point.x() < area.left())
        outside |= TVHT_TOLEFT;
    else if (point.x() > area.right())
        outside |= TVHT_TORIGHT;
    if (outside)
        return {nullptr, outside};
    const QModelIndex index = indexAt(point);
    TreeNode* node = m_model->NodeFromIndex(index);
    if (!node)
        return {nullptr, TVHT_NOWHERE};
    const QRect item = visualRect(index);
    if (point.x() < item.left()) {
        const bool onButton = !node->children.empty() && point.x() >= item.left() - indentation();
        return {node, onButton ? unsigned{TVHT_ONITEMBUTTON} : unsigned{TVHT_ONITEMINDENT}};
    }
    if (point.x() <= m_pLabelDelegate->IconRect(item, index).right())
        return {node, TVHT_ONITEMICON};
    if (point.x() <= m_pLabelDelegate->TextRect(item, index).right())
        return {node, TVHT_ONITEMLABEL};
    return {node, TVHT_ONITEMRIGHT};
}

void CFamilyTreeCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (m_bDragging) {
        m_bControlDown = event->modifiers() & Qt::ControlModifier;
        DragMoveTo(event->position().toPoint());
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    // A pressed button drags a node or does nothing: the selection stays.
    const QPoint travelled = event->position().toPoint() - m_pressPoint;
    if (m_pPressedNode && travelled.manhattanLength() >= QApplication::startDragDistance()) {
        TreeNode* source = std::exchange(m_pPressedNode, nullptr);
        if (m_bAllowMove) {
            m_bControlDown = event->modifiers() & Qt::ControlModifier;
            BeginNodeDrag(source);
        }
    }
}

void CFamilyTreeCtrl::mouseReleaseEvent(QMouseEvent* event) {
    m_pPressedNode = nullptr;
    if (m_bDragging && event->button() == Qt::LeftButton) {
        EndNodeDrag();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

void CFamilyTreeCtrl::BeginNodeDrag(TreeNode* source) {
    m_bDragging = true;
    StopScrollTimers();
    m_lastHitFlags = 0;
    m_bTopLevelDrop = false;
    m_hDragSource = source;
    m_hDropTarget = nullptr;
    m_lastDragPoint = m_pressPoint;
    viewport()->grabMouse();
    UpdateDragFeedback(std::nullopt);
}

void CFamilyTreeCtrl::DragMoveTo(const QPoint& point) {
    m_lastDragPoint = point;
    if (TreeNode* node = UpdateDragFeedback(point)) {
        m_model->SetDropHighlight(node);
        m_hDropTarget = node;
    }
}

TreeNode* CFamilyTreeCtrl::UpdateDragFeedback(std::optional<QPoint> point) {
    const bool topLevel = point && m_bTopLevelDrop;
    HitTestInfo hit;
    if (point) {
        hit = HitTest(*point);
        if (hit.flags != m_lastHitFlags) {
            m_lastHitFlags = hit.flags;
            if (hit.flags & TVHT_ABOVE)
                StartScrollTimer(m_scrollUpTimer);
            else if (hit.flags & TVHT_BELOW)
                StartScrollTimer(m_scrollDownTimer);
            else
                StopScrollTimers();
        }
        const bool noPlace = !hit.node || IsWithin(hit.node, m_hDragSource);
        if (noPlace && !topLevel) {
            ShowDragCursor(IDC_DRAG_NONE);
            return nullptr;
        }
    }
    const bool copy = m_bControlDown;
    if (topLevel)
        ShowDragCursor(copy ? IDC_DRAG_COPY_ROOT : IDC_DRAG_MOVE_ROOT);
    else if (hit.flags & kOnItemFlags)
        ShowDragCursor(copy ? IDC_DRAG_COPY_SIBLING : IDC_DRAG_MOVE_SIBLING);
    else
        ShowDragCursor(copy ? IDC_DRAG_COPY_CHILD : IDC_DRAG_MOVE_CHILD);
    return hit.node;
}

void CFamilyTreeCtrl::HandleDragKey(const QKeyEvent* event) {
    const bool pressed = event->type() == QEvent::KeyPress;
    if (event->key() == Qt::Key_Control)
        m_bControlDown = pressed;
    else
        m_bControlDown = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_F3 && !event->isAutoRepeat())
        m_bTopLevelDrop = pressed;
    if (pressed && event->key() == Qt::Key_Escape)
        CancelNodeDrag();
    // As a pointer move would, so the cursor follows Ctrl and F3 at once.
    if (m_bDragging)
        DragMoveTo(m_lastDragPoint);
}

void CFamilyTreeCtrl::keyReleaseEvent(QKeyEvent* event) {
    if (m_bDragging) {
        event->accept();
        HandleDragKey(event);
        return;
    }
    QTreeView::keyReleaseEvent(event);
}

void CFamilyTreeCtrl::CancelNodeDrag() {
    m_bDragging = false;
    StopScrollTimers();
    viewport()->releaseMouse();
    m_model->SetDropHighlight(nullptr);
    HideDragCursor();
}

void CFamilyTreeCtrl::ShowDragCursor(DragCursorId cursor) {
    if (m_hDragCursor == cursor)
        return;
    m_hDragCursor = cursor;
    if (m_bCursorOverridden) {
        QApplication::changeOverrideCursor(m_dragCursors.Cursor(cursor));
    } else {
        QApplication::setOverrideCursor(m_dragCursors.Cursor(cursor));
        m_bCursorOverridden = true;
    }
}

void CFamilyTreeCtrl::HideDragCursor() {
    m_hDragCursor.reset();
    if (std::exchange(m_bCursorOverridden, false))
        QApplication::restoreOverrideCursor();
}

void CFamilyTreeCtrl::StartScrollTimer(QBasicTimer& timer) {
    StopScrollTimers();
    timer.start(kScrollPeriodMs, this);
}

void CFamilyTreeCtrl::StopScrollTimers() {
    m_scrollUpTimer.stop();
    m_scrollDownTimer.stop();
}

void CFamilyTreeCtrl::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_scrollUpTimer.timerId())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (event->timerId() == m_scrollDownTimer.timerId())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QTreeView::timerEvent(event);
}

void CFamilyTreeCtrl::EndNodeDrag() {
    if (!m_bDragging)
        return;
    m_bDragging = false;
    StopScrollTimers();
    if (m_copyBuffer.Allocate(GetCount()))
        DropDraggedSource();
    else
        Tell(QStringLiteral("Out of memory"));
    viewport()->releaseMouse();
    m_model->SetDropHighlight(nullptr);
    HideDragCursor();
    m_copyBuffer.Clear();
    m_hDragSource = nullptr;
    m_hDropTarget = nullptr;
    RelabelBelow(Root());
}

void CFamilyTreeCtrl::DropDraggedSource() {
    const DragCursorId cursor = m_hDragCursor.value_or(IDC_DRAG_NONE);
    const bool move = IsMoveCursor(cursor);
    if (IsRootCursor(cursor)) {
        // The target only shows where the pointer was; it may be in the
        // subtree that moves and then no longer exists.
        TreeNode* target = m_hDropTarget;
        if (target && move && IsWithin(target, m_hDragSource))
            target = nullptr;
        if (!TakeDraggedSource(nullptr, move))
            return;
        SelectAndShow(InsertBuffer(nullptr));
        expand(m_model->IndexFromNode(target));
        return;
    }
    TreeNode* target = m_hDropTarget;
    if (!target || cursor == IDC_DRAG_NONE)
        return;
    if (IsWithin(target, m_hDragSource) || target == m_model->FirstChild(nullptr)) {
        QApplication::beep();
        SelectAndShow(m_hDragSource);
        return;
    }
    if (cursor == IDC_DRAG_MOVE_CHILD || cursor == IDC_DRAG_COPY_CHILD) {
        if (!TakeDraggedSource(target, move))
            return;
        SelectAndShow(InsertBuffer(target));
        expand(m_model->IndexFromNode(target));
    } else if (TakeDraggedSource(target->parent, move)) {
        PasteAsSibling(target);
    }
}

bool CFamilyTreeCtrl::TakeDraggedSource(const TreeNode* parent, bool move) {
    if (!CollectItems(m_copyBuffer, m_hDragSource, SubtreeOnly)) {
        Tell(QStringLiteral("Out of memory"));
        return false;
    }
    if (!FitsUnder(parent, move ? 0 : m_copyBuffer.count, m_copyBuffer.MaxLevel()))
        return false;
    if (move)
        DeleteNode(m_hDragSource);
    return true;
}
