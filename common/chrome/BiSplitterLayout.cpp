/*
 * Computes the rectangles of two panes, the bar between them and their buttons, and tells which
 * part a point hits. `Recalc` picks a layout from the panes' visible and collapsed flags; each
 * layout places panes through `SetPaneRect` and the bar through `SetBarRect`, which derive the
 * captions, client areas and buttons. The split position is kept together with a reference
 * position and extent, from which a resize works out the new split. `HitTest` reads the stored
 * rectangles, so it answers for the last layout done.
 */
#include "BiSplitterLayout.h"

#include <algorithm>
#include <limits>

namespace {

// Clamps instead of wrapping, so an extreme sum stays at the int limit on its own side.
int ToInt(qint64 value) {
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// value × numerator / denominator rounded to the nearest integer, halves
// away from zero; the denominator is positive.
qint64 ScaleRounded(qint64 value, qint64 numerator, qint64 denominator) {
    // For example 100 × 200 / 300: 20000 plus the half, 150, divided by 300 gives 67. Division
    // truncates toward zero, so a negative product needs the half subtracted.
    const qint64 product = value * numerator;
    const qint64 half = denominator / 2;
    return product >= 0 ? (product + half) / denominator : (product - half) / denominator;
}

} // namespace

// `right` and `bottom` lie one past the last pixel, unlike `QRect::right()`. Edges(10, 0, 14, 50)
// is 4 wide and its `right()` is 13, so neighbouring areas can share an edge value without
// overlapping.
QRect Edges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// The empty test is needed because `QRect::contains` swaps the edges of a rectangle with negative
// width or height and could still find the point inside.
bool RectHolds(const QRect& r, QPoint p) {
    return !r.isEmpty() && r.contains(p);
}

// Visibility is tested before collapse, so a collapsed pane whose neighbour is hidden still gets
// the whole client area; `IsPaneShown` follows the same rule. With both panes visible and
// collapsed the previous rectangles stay.
void BiSplitterLayout::Recalc(QSize client) {
    const QRect all = Edges(0, 0, client.width(), client.height());
    const BiPane& first = m_panes[0];
    const BiPane& second = m_panes[1];
    if (!first.visible && !second.visible)
        m_bBarShown = false;
    else if (!first.visible)
        LayoutSingle(1, all, false);
    else if (!second.visible)
        LayoutSingle(0, all, false);
    else if (first.collapsed && second.collapsed)
        return;
    else if (second.collapsed)
        LayoutBesideCollapsed(0, client);
    else if (first.collapsed)
        LayoutBesideCollapsed(1, client);
    else
        LayoutBoth(all);
}

// The bar goes to the collapsed pane's outer edge and the shown pane takes
// the rest.
void BiSplitterLayout::LayoutBesideCollapsed(int shown, QSize client) {
    // With an extent of 300 and a bar of 6, showing pane 0 gives it 0 to 294 and the bar 294 to
    // 300; showing pane 1 puts the bar at 0 to 6 and the pane at 6 to 300. `m_nSplitPos` is not
    // touched, so the split is still there when the pane expands.
    const int extent = SideBySide() ? client.width() : client.height();
    const int barStart = shown == 0 ? extent - m_nBarWidth : 0;
    const int restStart = shown == 0 ? 0 : m_nBarWidth;
    const int restEnd = shown == 0 ? barStart : extent;
    if (SideBySide()) {
        // Set before `LayoutSingle`, which takes the bar's place along the split axis from
        // `m_rcBar`.
        m_rcBar = Edges(barStart, 0, barStart + m_nBarWidth, client.height());
        LayoutSingle(shown, Edges(restStart, 0, restEnd, client.height()), true);
    } else {
        m_rcBar = Edges(0, barStart, client.width(), barStart + m_nBarWidth);
        LayoutSingle(shown, Edges(0, restStart, client.width(), restEnd), true);
    }
}

// Keeps the bar where it is along the split axis and only fits its length to `rect`.
void BiSplitterLayout::LayoutSingle(int pane, const QRect& rect, bool barShown) {
    m_bBarShown = barShown;
    SetPaneRect(pane, rect);
    if (SideBySide())
        SetBarRect(Edges(m_rcBar.left(), 0, RightEdge(m_rcBar), BottomEdge(rect)));
    else
        SetBarRect(Edges(0, m_rcBar.top(), RightEdge(rect), BottomEdge(m_rcBar)));
}

// The split position for a new extent along the split axis, by the resize
// mode, before it is clamped.
qint64 BiSplitterLayout::ResizedSplitPos(int total) {
    switch (m_dwStyle & (BSS_KEEPFIRST | BSS_KEEPSECOND | BSS_PROPORTIONAL)) {
    case BSS_KEEPSECOND: {
        // Moves the split by the change in extent, so the second pane keeps its size: 200 of 300
        // becomes 240 of 340. The reference stores the position before clamping, so a window
        // shrunk to 80 (position -20) and grown back to 300 returns to 200.
        const qint64 pos = qint64(m_nRefPos) + (qint64(total) - m_nRefTotal);
        m_nRefTotal = total;
        m_nRefPos = ToInt(pos);
        return pos;
    }
    // The reference stays unchanged here, so rounding does not add up over many resizes: 100 of
    // 300 gives 67 at 200 and 100 again at 300.
    case BSS_PROPORTIONAL: return ScaleRounded(m_nRefPos, total, m_nRefTotal);
    default: return m_nSplitPos;
    }
}

void BiSplitterLayout::LayoutBoth(const QRect& rect) {
    // An empty area must not become the reference, and leaving here also keeps a zero `total` from
    // ever being the divisor in `ScaleRounded`.
    if (rect.isEmpty())
        return;
    const bool across = SideBySide();
    const int total = across ? RightEdge(rect) : BottomEdge(rect);
    if (m_nRefTotal == 0) {
        m_nRefPos = m_nSplitPos;
        m_nRefTotal = total;
    }
    const qint64 pos = ResizedSplitPos(total);
    const qint64 lower = 2 * qint64{m_panes[0].BorderWidth()};
    const qint64 upper = qint64(total) - 2 * qint64{m_panes[1].BorderWidth()} - m_nBarWidth;
    // The upper limit is applied last and wins when the limits cross. With a total of 10, borders
    // of 2 and a bar of 6, `lower` is 4 and `upper` 0, so the split is 0; `std::clamp` is
    // undefined for such limits.
    m_nSplitPos = ToInt(std::min(std::max(pos, lower), upper));

    const int split = m_nSplitPos;
    const int after = ToInt(qint64(split) + m_nBarWidth);
    if (across) {
        SetPaneRect(0, Edges(rect.left(), rect.top(), split, BottomEdge(rect)));
        SetPaneRect(1, Edges(after, rect.top(), RightEdge(rect), BottomEdge(rect)));
        SetBarRect(Edges(split, 0, after, BottomEdge(rect)));
    } else {
        SetPaneRect(0, Edges(rect.left(), rect.top(), RightEdge(rect), split));
        SetPaneRect(1, Edges(rect.left(), after, RightEdge(rect), BottomEdge(rect)));
        SetBarRect(Edges(0, split, RightEdge(rect), after));
    }
    m_bBarShown = true;
}

int BiSplitterLayout::CaptionHeight(int pane) const {
    const quint32 style = m_panes[pane].style;
    // The full caption wins when both caption styles are set.
    if (style & BPS_CAPTION)
        return metrics.captionHeight;
    if (style & BPS_SMALLCAPTION)
        return metrics.smallCaptionHeight;
    return 0;
}

// Derives everything inside the pane from its outer rectangle. Caption and close button are
// cleared first, so one that no longer applies leaves no old rectangle for `HitTest` to find.
void BiSplitterLayout::SetPaneRect(int index, const QRect& rect) {
    BiPane& pane = m_panes[index];
    pane.rcPane = rect;
    pane.rcCaption = QRect();
    pane.closeButton.rect = QRect();
    const int b = pane.BorderWidth();
    const int m = pane.FrameWidth();
    const bool raised = (m_dwStyle & BSS_3D) != 0;
    if (pane.HasCaption()) {
        const int hc = CaptionHeight(index);
        const int top = rect.top() + b;
        pane.rcCaption =
            Edges(rect.left() + b, top, RightEdge(rect) - b, top + hc + (raised ? 2 * m : m));
        // The button is a square of the caption height `hc` and is left out when the caption, less
        // a frame on each side, is narrower than that. With `hc` 18 and a frame of 1 the caption
        // must be at least 20 wide.
        if ((pane.style & BPS_CLOSEBUTTON) && pane.rcCaption.width() - 2 * m >= hc) {
            const int right = RightEdge(pane.rcCaption) - m;
            const int buttonTop = top + (raised ? m : 0);
            pane.closeButton.rect = Edges(right - hc, buttonTop, right, buttonTop + hc);
        }
    }
    // A caption without width takes no height from the client area.
    const int captionHeight = pane.rcCaption.isEmpty() ? 0 : pane.rcCaption.height();
    pane.rcClient = Edges(rect.left() + b, rect.top() + b + captionHeight, RightEdge(rect) - b,
                          BottomEdge(rect) - b);
}

void BiSplitterLayout::SetBarRect(const QRect& rect) {
    m_rcBar = rect;
    const int bx = metrics.buttonWidth;
    const int by = metrics.buttonHeight;
    for (int i = 0; i < 2; ++i) {
        BiButton& button = m_barButtons[i];
        if (!m_panes[i].HasBarButton()) {
            button.rect = QRect();
        } else if (SideBySide()) {
            // The factor is -2 for button 0 and 1 for button 1, which puts them evenly about the
            // middle with two button heights between. On a bar 200 high from 0 with `by` 20 they
            // span 60 to 80 and 120 to 140.
            const int top = rect.top() + rect.height() / 2 + (3 * i - 2) * by;
            button.rect = Edges(rect.left(), top, RightEdge(rect), top + by);
        } else {
            const int left = rect.left() + rect.width() / 2 + (3 * i - 2) * bx;
            button.rect = Edges(left, rect.top(), left + bx, BottomEdge(rect));
        }
    }
}

// Only records the position and makes it the new reference for resizing. Nothing is clamped or
// moved until the next `Recalc`.
void BiSplitterLayout::SetSplitPos(int pos, QSize client) {
    m_nSplitPos = pos;
    m_nRefPos = pos;
    m_nRefTotal = SideBySide() ? client.width() : client.height();
}

bool BiSplitterLayout::IsPaneShown(int pane) const {
    const BiPane& p = m_panes[pane];
    return p.visible && (!p.collapsed || !m_panes[1 - pane].visible);
}

int BiSplitterLayout::HitTest(QPoint p) const {
    // A pane that is not shown keeps the rectangles of its last layout, so its close button counts
    // only after the `IsPaneShown` test.
    if (IsPaneShown(0) && RectHolds(m_panes[0].closeButton.rect, p))
        return BHT_CLOSE0;
    if (IsPaneShown(1) && RectHolds(m_panes[1].closeButton.rect, p))
        return BHT_CLOSE1;
    if (!m_bBarShown)
        return BHT_NOWHERE;
    // The bar buttons lie on the bar, so they are tested before it; otherwise the bar would take
    // their hits.
    if (RectHolds(m_barButtons[0].rect, p))
        return BHT_BARBUTTON0;
    if (RectHolds(m_barButtons[1].rect, p))
        return BHT_BARBUTTON1;
    if (RectHolds(m_rcBar, p))
        return BHT_BAR;
    return BHT_NOWHERE;
}
