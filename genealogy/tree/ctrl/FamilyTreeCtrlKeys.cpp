// The control's own keys, looked at before any window shortcut, and its
// context menu.

#include "FamilyTreeCtrl.h"

#include "NodeMenu.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

namespace {

// The letters of the table: with Ctrl a command, without it nothing at all.
bool IsTableLetter(int key) {
    // The same letters as in RunCtrlLetter: one handled there but absent here would never get past
    // IsOwnKey.
    switch (key) {
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_L:
    case Qt::Key_N:
    case Qt::Key_T:
    case Qt::Key_V:
    case Qt::Key_X: return true;
    default: return false;
    }
}

bool IsTableKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4: return true;
    default: return IsTableLetter(key);
    }
}

} // namespace

bool CFamilyTreeCtrl::IsGenealogyLoaded() const {
    return m_genealogy.IsOpen();
}

bool CFamilyTreeCtrl::IsOwnKey(const QKeyEvent* event) const {
    // Alt with a letter opens a menu of the window, wherever the focus is.
    return IsGenealogyLoaded() && !(event->modifiers() & Qt::AltModifier) &&
           IsTableKey(event->key());
}

bool CFamilyTreeCtrl::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The tree's keys, and every key during a drag, come before the
        // main window's shortcuts.
        if (m_drag.IsActive() || IsOwnKey(static_cast<QKeyEvent*>(event))) {
            // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press,
            // which then arrives in keyPressEvent.
            event->accept();
            return true;
        }
    }
    return QTreeView::event(event);
}

void CFamilyTreeCtrl::keyPressEvent(QKeyEvent* event) {
    CancelRenameClick();
    if (m_drag.IsActive()) {
        event->accept();
        HandleDragKey(event);
        return;
    }
    if (state() == EditingState) {
        // A key the label editor left alone still belongs to it.
        event->accept();
        return;
    }
    if (!IsOwnKey(event)) {
        QTreeView::keyPressEvent(event);
        return;
    }
    event->accept();
    RunOwnKey(event);
}

void CFamilyTreeCtrl::RunOwnKey(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: AddChildNode(); break;
    case Qt::Key_Space: AddSiblingNode(); break;
    case Qt::Key_Insert: RunInsertKey(event->modifiers()); break;
    case Qt::Key_Delete:
        // Shift+Delete cuts, as the window's key says, keeping the records.
        if (event->modifiers() & Qt::ShiftModifier)
            CutSubtree();
        else
            DeleteSelectedNode();
        break;
    case Qt::Key_F2: EditSelectedLabel(); break;
    case Qt::Key_F3:
        QMetaObject::invokeMethod(this, &CFamilyTreeCtrl::FindCommandPosted, Qt::QueuedConnection);
        break;
    case Qt::Key_F4: OnCommand(ID_TREE_EXPAND_ALL_TOGGLE); break;
    default:
        if (event->modifiers() & Qt::ControlModifier)
            RunCtrlLetter(event->key(), event->modifiers() & Qt::ShiftModifier);
        break;
    }
}

void CFamilyTreeCtrl::RunCtrlLetter(int key, bool shift) {
    switch (key) {
    case Qt::Key_A: OnCommand(ID_NODE_PASTE_SIBLING); break;
    case Qt::Key_C: CopySubtree(); break;
    case Qt::Key_X: CutSubtree(); break;
    case Qt::Key_V:
        if (shift)
            OnCommand(ID_TREE_PASTE_TOP);
        else
            PasteUnder(GetSelectedItem());
        break;
    case Qt::Key_L: OnCommand(ID_NODE_SHOW_LEVEL); break;
    case Qt::Key_N: OnCommand(shift ? ID_TREE_COUNT_ALL : ID_NODE_COUNT_DESCENDANTS); break;
    case Qt::Key_T: OnCommand(shift ? ID_NODE_SORT_NUMBER : ID_NODE_SORT_TEXT); break;
    default: break;
    }
}

void CFamilyTreeCtrl::RunInsertKey(Qt::KeyboardModifiers modifiers) {
    // Ctrl is tested first, so Ctrl+Shift+Insert copies the tree as text and does not load the
    // clipboard over it.
    if (modifiers & Qt::ControlModifier)
        OnCommand(ID_TREE_COPY_TEXT);
    else if (modifiers & Qt::ShiftModifier)
        OnCommand(ID_TREE_LOAD_TEXT);
    else
        AddChildNode();
}

void CFamilyTreeCtrl::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::RightButton) {
        if (event->button() == Qt::LeftButton) {
            m_drag.Press(m_model->NodeFromIndex(index), event->position().toPoint());
            NoteLeftPress(event);
        }
        QTreeView::mousePressEvent(event);
        return;
    }
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
    event->accept();
    ShowNodeMenu(event->globalPosition().toPoint());
}

void CFamilyTreeCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // A menu asked for from the keyboard leaves the selection as it is, so its commands act on the
    // node selected before.
    event->accept();
    // The right button opened the menu already, as it pressed.
    if (event->reason() != QContextMenuEvent::Mouse)
        ShowNodeMenu(event->globalPos());
}
