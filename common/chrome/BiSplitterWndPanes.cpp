#include "BiSplitterWnd.h"

// Hiding, showing and collapsing panes.  A splitter inside a pane of another
// splitter hands the hiding and showing of itself up to that splitter.

CBiSplitterWnd* CBiSplitterWnd::ParentSplitter() const {
    return qobject_cast<CBiSplitterWnd*>(parentWidget());
}

void CBiSplitterWnd::HidePaneWindow(QWidget* window) {
    for (int i = 0; i < 2; ++i) {
        if (window && m_paneWindows[i] == window)
            HidePane(i);
    }
}

void CBiSplitterWnd::ShowPaneWindow(QWidget* window) {
    for (int i = 0; i < 2; ++i) {
        if (window && m_paneWindows[i] == window)
            ShowPane(i);
    }
}

void CBiSplitterWnd::HidePane(int index) {
    if (!ValidPane(index))
        return;
    if (!m_layout.m_panes[1 - index].visible) {
        HideLastPane(index);
        return;
    }
    if (QWidget* window = m_paneWindows[index])
        window->hide();
    m_layout.m_panes[index].visible = false;
    m_layout.m_bBarShown = false;
    RecalcLayout();
}

// The last visible pane keeps its mark when an outer splitter hides this
// one, so that showing this splitter again brings that pane back.
void CBiSplitterWnd::HideLastPane(int index) {
    if (CBiSplitterWnd* outer = ParentSplitter()) {
        outer->HidePaneWindow(this);
        return;
    }
    const QRect area = geometry();
    if (QWidget* window = m_paneWindows[index])
        window->hide();
    m_layout.m_panes[index].visible = false;
    hide();
    if (QWidget* parent = parentWidget())
        parent->update(area);
}

void CBiSplitterWnd::ShowSplitter() {
    if (CBiSplitterWnd* outer = ParentSplitter())
        outer->ShowPaneWindow(this);
    else
        show();
}

void CBiSplitterWnd::ShowPane(int index) {
    if (!ValidPane(index))
        return;
    BiPane& pane = m_layout.m_panes[index];
    BiPane& other = m_layout.m_panes[1 - index];
    const bool shown = IsShownInParent();
    if (pane.visible) {
        if (!shown)
            ShowSplitter();
        return;
    }
    if (QWidget* window = m_paneWindows[index])
        window->show();
    pane.visible = true;
    if (other.visible && shown) {
        m_layout.m_bBarShown = true;
    } else if (other.visible) {
        if (QWidget* window = m_paneWindows[1 - index])
            window->hide();
        other.visible = false;
        ShowSplitter();
    } else if (!shown) {
        ShowSplitter();
    }
    RecalcLayout();
}

// Collapsed layouts leave the split position alone, so it is the one to
// restore, even when the collapse went straight from one pane to the other.
void CBiSplitterWnd::TogglePaneCollapse(int index) {
    if (!ValidPane(index))
        return;
    BiPane& pane = m_layout.m_panes[index];
    BiPane& other = m_layout.m_panes[1 - index];
    if (pane.collapsed) {
        pane.collapsed = false;
        other.collapsed = false;
        SetSplitPos(m_layout.m_nSplitPos);
        return;
    }
    pane.collapsed = true;
    other.collapsed = false;
    RecalcLayout();
}
