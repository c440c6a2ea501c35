// Moving and copying subtrees by dragging them with the mouse.  The
// control handles the mouse itself, with the mouse grabbed, so the drop
// mode can follow Ctrl and F3 and the pointer outside the control scrolls.

#include "FamilyTreeCtrl.h"

#include "CodePage.h"
#include "NodeLabelDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Time between two scroll steps while the pointer is held beyond the edge: 100 ms makes about ten
// single steps a second.
constexpr int kScrollPeriodMs = 100;

} // namespace

// Sorts a viewport point from the outside in: beyond the area, then no row, then the parts of the
// row from left to right. Points beyond the edge count too, because during a drag the mouse is
// grabbed and the flags start the scrolling.
CFamilyTreeCtrl::HitTestInfo CFamilyTreeCtrl::HitTest(const QPoint& point) const {
    const QRect area = viewport()->rect();
    unsigned outside = 0;
    if (point.y() < area.top())
        outside |= TVHT_ABOVE;
    else if (point.y() > area.bottom())
        outside |= TVHT_BELOW;
    // Tested apart from the height, so a corner carries two flags: above and left of the area
    // gives TVHT_ABOVE | TVHT_TOLEFT.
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
    // The item's rectangle starts after the indentation, and the button fills the one cell before
    // it. With left 60 and indentation 20, x from 40 to 59 is the button of a node with children;
    // x 39, or a childless node, is plain indent.
    if (point.x() < item.left()) {
        const bool onButton = !node->children.empty() && point.x() >= item.left() - indentation();
        return {node, onButton ? unsigned{TVHT_ONITEMBUTTON} : unsigned{TVHT_ONITEMINDENT}};
    }
    // Testing left to right needs right edges only; a gap before the label therefore counts as
    // label.
    if (point.x() <= m_pLabelDelegate->IconRect(item, index).right())
        return {node, TVHT_ONITEMICON};
    if (point.x() <= m_pLabelDelegate->TextRect(item, index).right())
        return {node, TVHT_ONITEMLABEL};
    return {node, TVHT_ONITEMRIGHT};
}

void CFamilyTreeCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag.IsActive()) {
        // Read again from each move, so the drop mode follows Ctrl without waiting for a key
        // event.
        m_drag.SetControlDown(event->modifiers() & Qt::ControlModifier);
        DragMoveTo(event->position().toPoint());
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    // A pressed button drags a node or does nothing: the selection stays.
    TreeNode* source =
        m_drag.TakeDragStart(event->position().toPoint(), QApplication::startDragDistance());
    if (source && m_bAllowMove) {
        m_drag.SetControlDown(event->modifiers() & Qt::ControlModifier);
        BeginNodeDrag(source);
    }
}

void CFamilyTreeCtrl::mouseReleaseEvent(QMouseEvent* event) {
    // Told of the release of any button, but only the left one drops; another button released
    // during a drag goes on to the base view and the drag continues.
    m_drag.Release();
    if (m_drag.IsActive() && event->button() == Qt::LeftButton) {
        EndNodeDrag();
        return;
    }
    if (event->button() == Qt::LeftButton)
        NoteLeftRelease(event);
    QTreeView::mouseReleaseEvent(event);
}

void CFamilyTreeCtrl::BeginNodeDrag(TreeNode* source) {
    // A rename still waiting for its timer would otherwise open the label editor in the middle of
    // the drag.
    CancelRenameClick();
    m_drag.Begin(source);
    StopScrollTimers();
    // Keeps moves and the release coming when the pointer leaves the viewport. CancelNodeDrag and
    // EndNodeDrag both have to give the mouse back.
    viewport()->grabMouse();
    UpdateDragFeedback(std::nullopt);
    ShowDropHint();
}

void CFamilyTreeCtrl::DragMoveTo(const QPoint& point) {
    TreeNode* node = UpdateDragFeedback(point);
    m_drag.MovedTo(point, node);
    // Without a node to highlight the last highlight stays, rather than being cleared.
    if (node)
        m_model->SetDropHighlight(node);
    ShowDropHint();
}

// The hint, the painted mark and the drop itself all ask here, so what the user is shown is what
// the release does.
NodeDrag::DropPlan CFamilyTreeCtrl::PlannedDrop() const {
    return m_drag.PlanDrop(m_model->FirstChild(nullptr));
}

QString CFamilyTreeCtrl::DropHint() const {
    if (!m_drag.IsActive())
        return {};
    const NodeDrag::DropPlan plan = PlannedDrop();
    const QString as = plan.move ? QStringLiteral("放开：作为") : QStringLiteral("放开：复制为");
    // A lambda, so that the target is read only in the cases that name it.
    const auto name = [&plan] { return codepage::Decode(plan.target->BareLabel()); };
    switch (plan.kind) {
    case NodeDrag::DropKind::TopLevel: return as + QStringLiteral("最顶层的人");
    case NodeDrag::DropKind::UnderTarget: return as + name() + QStringLiteral("的子女");
    case NodeDrag::DropKind::BesideTarget:
        return as + name() + QStringLiteral("的兄弟（放在他前面）");
    case NodeDrag::DropKind::Nothing:
    case NodeDrag::DropKind::Refused: break;
    }
    return QStringLiteral("这里不能放下（按 Esc 取消拖动）");
}

void CFamilyTreeCtrl::ShowDropHint() {
    // Repaints the whole viewport, since the mark must also vanish from the row it was on before.
    viewport()->update();
    emit DropHintChanged(DropHint());
}

void CFamilyTreeCtrl::PaintDropMark(QPainter& painter) const {
    if (!m_drag.IsActive())
        return;
    const NodeDrag::DropPlan plan = PlannedDrop();
    if (plan.kind != NodeDrag::DropKind::UnderTarget &&
        plan.kind != NodeDrag::DropKind::BesideTarget)
        return;
    const QModelIndex index = m_model->IndexFromNode(plan.target);
    const QRect row = visualRect(index);
    // A target inside a collapsed branch has no rectangle, hence no mark.
    if (!row.isValid())
        return;
    const QRect label = m_pLabelDelegate->TextRect(row, index);
    const QRect mark(m_pLabelDelegate->IconRect(row, index).left(), row.top(),
                     label.right() - row.left() + 1, row.height());
    // The target carries the drop highlight: the mark is drawn in the text's
    // colour, plain on the highlight and off it.
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    // The line lies at the top edge because the branch lands before the target. For a row at y 40
    // it runs at 41, with an upright tick from 38 to 44 at its left end.
    if (plan.kind == NodeDrag::DropKind::BesideTarget) {
        painter.drawLine(mark.left(), mark.top() + 1, mark.right() + indentation(), mark.top() + 1);
        painter.drawLine(mark.left(), mark.top() - 2, mark.left(), mark.top() + 4);
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(mark.adjusted(1, 1, -1, -1));
    }
}

TreeNode* CFamilyTreeCtrl::UpdateDragFeedback(std::optional<QPoint> point) {
    std::optional<HitTestInfo> hit;
    if (point) {
        hit = HitTest(*point);
        // Unchanged leaves a running timer alone: restarting it at every move would keep putting
        // off the next scroll step.
        switch (m_drag.NoteHitFlags(hit->flags)) {
        case NodeDrag::Scroll::Up: StartScrollTimer(m_scrollUpTimer); break;
        case NodeDrag::Scroll::Down: StartScrollTimer(m_scrollDownTimer); break;
        case NodeDrag::Scroll::Stop: StopScrollTimers(); break;
        case NodeDrag::Scroll::Unchanged: break;
        }
    }
    const NodeDrag::Feedback feedback = m_drag.FeedbackFor(hit);
    ShowDragCursor(feedback.cursor);
    return feedback.highlight;
}

void CFamilyTreeCtrl::HandleDragKey(const QKeyEvent* event) {
    const bool pressed = event->type() == QEvent::KeyPress;
    m_drag.NoteKey(event->key(), pressed, event->isAutoRepeat(),
                   event->modifiers() & Qt::ControlModifier);
    // Cancelling ends the drag, so the refresh below is skipped and cannot bring the drag cursor
    // back.
    if (pressed && event->key() == Qt::Key_Escape)
        CancelNodeDrag();
    // As a pointer move would, so the cursor follows Ctrl and F3 at once.
    if (m_drag.IsActive())
        DragMoveTo(m_drag.LastPoint());
}

void CFamilyTreeCtrl::keyReleaseEvent(QKeyEvent* event) {
    if (m_drag.IsActive()) {
        event->accept();
        HandleDragKey(event);
        return;
    }
    QTreeView::keyReleaseEvent(event);
}

void CFamilyTreeCtrl::CancelNodeDrag() {
    // Stopped first, so that ShowDropHint at the end finds no drag and sends the empty hint. The
    // copy buffer needs no clearing, as a branch is taken into it only by a drop.
    m_drag.Stop();
    StopScrollTimers();
    viewport()->releaseMouse();
    m_model->SetDropHighlight(nullptr);
    HideDragCursor();
    ShowDropHint();
}

void CFamilyTreeCtrl::ShowDragCursor(DragCursorId cursor) {
    if (!m_drag.ChangeCursor(cursor))
        return;
    // Qt stacks override cursors. The first one is pushed and later ones replace it, so three
    // cursors in a drag still need a single restore.
    if (m_bCursorOverridden) {
        QApplication::changeOverrideCursor(m_dragCursors.Cursor(cursor));
    } else {
        QApplication::setOverrideCursor(m_dragCursors.Cursor(cursor));
        m_bCursorOverridden = true;
    }
}

void CFamilyTreeCtrl::HideDragCursor() {
    m_drag.ClearCursor();
    // Clearing the flag here keeps a second call from popping an override cursor that is not the
    // drag's.
    if (std::exchange(m_bCursorOverridden, false))
        QApplication::restoreOverrideCursor();
}

void CFamilyTreeCtrl::StartScrollTimer(QBasicTimer& timer) {
    // At most one direction scrolls at a time.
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
    // The base view runs timers of its own, so it gets the event in every case.
    QTreeView::timerEvent(event);
}

void CFamilyTreeCtrl::EndNodeDrag() {
    if (!m_drag.IsActive())
        return;
    // Stop ends the drag but the plan and the source are still read by DropDraggedSource; Forget
    // must therefore come after it.
    m_drag.Stop();
    StopScrollTimers();
    DropDraggedSource();
    viewport()->releaseMouse();
    m_model->SetDropHighlight(nullptr);
    HideDragCursor();
    // The drop travels through the genealogy's copy buffer, so a branch copied earlier cannot be
    // pasted after a drag.
    m_genealogy.ClearCopyBuffer();
    m_drag.Forget();
    RelabelBelow(Root());
    ShowDropHint();
}

void CFamilyTreeCtrl::DropDraggedSource() {
    // Planned before the tree changes, and kept for both the taking and the pasting.
    const NodeDrag::DropPlan plan = PlannedDrop();
    // Spans both steps, so taking and pasting are recorded under one name.
    const ChangeScope change(&m_genealogy.History(), QStringLiteral("拖动分支"));
    switch (plan.kind) {
    case NodeDrag::DropKind::Nothing: break;
    case NodeDrag::DropKind::Refused:
        QApplication::beep();
        SelectAndShow(m_drag.Source());
        break;
    case NodeDrag::DropKind::TopLevel:
        // TakeBranch is given the parent to be, null for the top level; when it fails nothing is
        // pasted.
        if (m_genealogy.TakeBranch(m_drag.Source(), nullptr, plan.move))
            ShowPlaced(m_genealogy.PasteUnder(nullptr), plan.target);
        break;
    case NodeDrag::DropKind::UnderTarget:
        if (m_genealogy.TakeBranch(m_drag.Source(), plan.target, plan.move))
            ShowPlaced(m_genealogy.PasteUnder(plan.target), plan.target);
        break;
    case NodeDrag::DropKind::BesideTarget:
        // The new parent is the target's own parent, and the branch goes directly before the
        // target: D dropped beside B among A, B, C gives A, D, B, C.
        if (m_genealogy.TakeBranch(m_drag.Source(), plan.target->parent, plan.move))
            PasteAsSibling(plan.target);
        break;
    }
}
