#include "BiSplitterWnd.h"

#include <QEvent>
#include <QHideEvent>
#include <QMouseEvent>

// The mouse: hot and pressed buttons, the close and collapse actions, the
// bar drag with its tracker, and the cursor shapes.

BiButton* CBiSplitterWnd::ButtonOfCode(int code) {
    switch (code) {
    case BHT_CLOSE0: return &m_layout.m_panes[0].closeButton;
    case BHT_CLOSE1: return &m_layout.m_panes[1].closeButton;
    case BHT_BARBUTTON0: return &m_layout.m_barButtons.front();
    case BHT_BARBUTTON1: return &m_layout.m_barButtons.back();
    default: return nullptr;
    }
}

// Only the button's own rectangle is repainted.
void CBiSplitterWnd::SetButtonState(BiButton& button, int state) {
    if (button.state == state)
        return;
    button.state = state;
    update(button.rect);
}

void CBiSplitterWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (m_nMouseState != BHT_NOWHERE)
        return;
    const QPoint pos = event->position().toPoint();
    const int code = HitTest(pos);
    if (code == BHT_BAR) {
        m_nDragOffset = m_layout.SideBySide() ? pos.x() - m_layout.m_rcBar.left()
                                              : pos.y() - m_layout.m_rcBar.top();
        StartDrag();
    } else if (BiButton* button = ButtonOfCode(code)) {
        grabMouse();
        m_nMouseState = code;
        SetButtonState(*button, BBS_PRESSED);
    }
    UpdateCursor(pos);
}

void CBiSplitterWnd::StartDrag() {
    grabMouse();
    m_nMouseState = BHT_BAR;
    m_rcTracker = m_layout.m_rcBar;
    m_tracker->setGeometry(m_rcTracker);
    m_tracker->raise();
    m_tracker->show();
}

// The tracker keeps the pointer's offset from the bar's leading edge and
// stays inside the window; the layout clamps the final position further.
void CBiSplitterWnd::MoveTracker(QPoint p) {
    if (m_layout.SideBySide()) {
        const int limit = qMax(0, width() - m_rcTracker.width());
        m_rcTracker.moveLeft(qBound(0, p.x() - m_nDragOffset, limit));
    } else {
        const int limit = qMax(0, height() - m_rcTracker.height());
        m_rcTracker.moveTop(qBound(0, p.y() - m_nDragOffset, limit));
    }
    m_tracker->setGeometry(m_rcTracker);
}

// At most one button changes per move, the first in hit-test order whose
// state is not what the pointer asks for.  Buttons of hidden or collapsed
// panes, and bar buttons while the bar is not shown, stay normal.
void CBiSplitterWnd::TrackHot(QPoint p) {
    const int code = HitTest(p);
    for (int candidate = BHT_CLOSE0; candidate <= BHT_BARBUTTON1; ++candidate) {
        BiButton& button = *ButtonOfCode(candidate);
        const int wanted = code == candidate ? BBS_HOT : BBS_NORMAL;
        if (button.state != wanted) {
            SetButtonState(button, wanted);
            return;
        }
    }
}

void CBiSplitterWnd::mouseMoveEvent(QMouseEvent* event) {
    m_bLeaveTracked = true;
    const QPoint pos = event->position().toPoint();
    if (m_nMouseState == BHT_NOWHERE) {
        TrackHot(pos);
    } else if (m_nMouseState == BHT_BAR) {
        MoveTracker(pos);
    } else if (BiButton* button = ButtonOfCode(m_nMouseState)) {
        SetButtonState(*button, RectHolds(button->rect, pos) ? BBS_PRESSED : BBS_NORMAL);
    }
    UpdateCursor(pos);
}

void CBiSplitterWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (m_nMouseState == BHT_BAR) {
        ReleaseCapture();
        SetSplitPos(m_layout.SideBySide() ? m_rcTracker.left() : m_rcTracker.top());
    } else if (m_nMouseState != BHT_NOWHERE) {
        FinishButtonPress(m_nMouseState, pos);
    }
    // A collapsed or hidden pane cannot take the keys the user types next.
    if (m_nActivePane != -1)
        SetActivePane(ShownPane(m_nActivePane));
    UpdateCursor(pos);
}

void CBiSplitterWnd::FinishButtonPress(int code, QPoint p) {
    BiButton& button = *ButtonOfCode(code);
    SetButtonState(button, BBS_NORMAL);
    m_nMouseState = BHT_NOWHERE;
    ReleaseCapture();
    if (!RectHolds(button.rect, p))
        return;
    if (code == BHT_CLOSE0 || code == BHT_CLOSE1)
        HidePane(code - BHT_CLOSE0);
    else
        TogglePaneCollapse(code - BHT_BARBUTTON0);
}

void CBiSplitterWnd::ReleaseCapture() {
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    OnCaptureChanged();
}

void CBiSplitterWnd::OnCaptureChanged() {
    if (m_nMouseState == BHT_BAR)
        m_tracker->hide();
    else if (BiButton* button = ButtonOfCode(m_nMouseState))
        SetButtonState(*button, BBS_NORMAL);
    m_nMouseState = BHT_NOWHERE;
    m_bLeaveTracked = false;
}

void CBiSplitterWnd::leaveEvent(QEvent* event) {
    ResetButtons();
    event->accept();
}

void CBiSplitterWnd::ResetButtons() {
    for (int code = BHT_CLOSE0; code <= BHT_BARBUTTON1; ++code)
        SetButtonState(*ButtonOfCode(code), BBS_NORMAL);
    m_bLeaveTracked = false;
}

void CBiSplitterWnd::UpdateCursor(QPoint p) {
    const int code = HitTest(p);
    if (m_nMouseState == BHT_BAR || code == BHT_BAR)
        setCursor(m_layout.SideBySide() ? m_curSizeWE : m_curSizeNS);
    else if (code != BHT_NOWHERE)
        setCursor(m_curButton);
    else
        setCursor(m_curArrow);
}

// The pointer entering a pane window leaves the splitter's own area,
// though not the splitter: the buttons turn normal, and the splitter falls
// back to the arrow, which a pane window shows unless it sets its own.
bool CBiSplitterWnd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter && m_nMouseState == BHT_NOWHERE &&
        (watched == m_paneWindows[0] || watched == m_paneWindows[1])) {
        ResetButtons();
        setCursor(m_curArrow);
    }
    return QWidget::eventFilter(watched, event);
}

// Losing the window's activation cancels a press or a drag.
void CBiSplitterWnd::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::ActivationChange:
        if (!isActiveWindow() && m_nMouseState != BHT_NOWHERE)
            ReleaseCapture();
        break;
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange: OnSettingsChanged(); break;
    default: break;
    }
}

void CBiSplitterWnd::hideEvent(QHideEvent* event) {
    if (m_nMouseState != BHT_NOWHERE)
        ReleaseCapture();
    QWidget::hideEvent(event);
}
