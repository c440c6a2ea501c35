// Renaming by a slow second click on the selected node.

#include "FamilyTreeCtrl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>

// Opens the label editor after a slow single click on the node already selected. NoteLeftPress
// arms the rename, NoteLeftRelease over the same node makes it due and starts the timer, and
// RenameClickedNode checks the node again before editing. A new left press or a double click drops
// whatever is pending.
void CFamilyTreeCtrl::focusInEvent(QFocusEvent* event) {
    // A click into the tree from elsewhere only brings the focus, even on
    // the person selected before.
    m_bFocusCameByClick =
        event->reason() == Qt::MouseFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
    QTreeView::focusInEvent(event);
}

void CFamilyTreeCtrl::NoteLeftPress(const QMouseEvent* event) {
    CancelRenameClick();
    const bool broughtFocus = std::exchange(m_bFocusCameByClick, false);
    const quint64 now = event->timestamp();
    // Measured from the last left press, wherever it fell. With an interval of 400 ms, a press 300
    // ms after the last is not slow, one after 400 ms is.
    const bool slow =
        !m_lastLeftPress ||
        now - *m_lastLeftPress >= static_cast<quint64>(QApplication::doubleClickInterval());
    m_lastLeftPress = now;
    const QPoint point = event->position().toPoint();
    const HitTestInfo hit = HitTest(point);
    const bool onLabel = hit.flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON);
    // Has to run before the base view handles the press, as mousePressEvent does: the selection is
    // then still the one from before this click.
    if (!broughtFocus && slow && onLabel && event->modifiers() == Qt::NoModifier && hit.node &&
        hit.node == GetSelectedItem())
        m_renameOnRelease = m_model->IndexFromNode(hit.node);
}

void CFamilyTreeCtrl::NoteLeftRelease(const QMouseEvent* event) {
    const QPersistentModelIndex pressed = std::exchange(m_renameOnRelease, QPersistentModelIndex());
    if (!pressed.isValid() || indexAt(event->position().toPoint()) != pressed)
        return;
    // A double click may still follow: the rename waits for its time.
    m_renameDue = pressed;
    m_renameTimer.start(QApplication::doubleClickInterval());
}

void CFamilyTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    CancelRenameClick();
    QTreeView::mouseDoubleClickEvent(event);
}

void CFamilyTreeCtrl::CancelRenameClick() {
    m_renameTimer.stop();
    m_renameOnRelease = QPersistentModelIndex();
    m_renameDue = QPersistentModelIndex();
}

void CFamilyTreeCtrl::RenameClickedNode() {
    // A persistent index turns invalid if its row is removed during the wait, where a plain node
    // pointer would dangle.
    const QPersistentModelIndex due = std::exchange(m_renameDue, QPersistentModelIndex());
    TreeNode* node = m_model->NodeFromIndex(due);
    if (due.isValid() && node && node == GetSelectedItem() && hasFocus() && !m_drag.IsActive())
        OpenLabelEditor(node);
}
