/*
 * Draws the splitter from the rectangles, flags and button states held in m_layout, changing none
 * of them. A paint pass goes from the bar with its buttons to each shown pane, where border,
 * caption and close button follow in that order because later fills cover earlier ones. Edges are
 * drawn by a helper that shrinks the rectangle it is given, so successive calls nest inward.
 * Colours and glyph bitmaps must have been loaded beforehand, as painting just reads them.
 */
#include "BiSplitterWnd.h"

#include <QPaintEvent>
#include <QPainter>

// Painting: the bar, the borders, the captions with their titles and the
// buttons.  The pane windows cover the client rectangles.

void CBiSplitterWnd::paintEvent(QPaintEvent* /*event*/) {
    // The event's region is not consulted: every part is drawn, and Qt clips the result to the
    // area passed to update().
    QPainter p(this);
    if (m_layout.m_bBarShown)
        PaintBar(p);
    for (int i = 0; i < 2; ++i) {
        if (m_layout.IsPaneShown(i))
            PaintPane(p, i);
    }
}

// The arrow points the way the bar would move. Pane 0 open gives true != false, so left or up;
// collapsed, it gives true != true, so right or down. Pane 1 is the mirror image.
CBiSplitterWnd::Glyph CBiSplitterWnd::BarButtonGlyph(int index) const {
    const bool collapsed = m_layout.m_panes[index].collapsed;
    const bool towardsStart = (index == 0) != collapsed;
    if (m_layout.SideBySide())
        return towardsStart ? GlyphLeft : GlyphRight;
    return towardsStart ? GlyphUp : GlyphDown;
}

void CBiSplitterWnd::PaintBar(QPainter& p) const {
    p.fillRect(m_layout.m_rcBar, m_clrFace);
    // Collapsed panes are not skipped here, since their bar button is what opens them again.
    for (int i = 0; i < 2; ++i) {
        const quint32 style = m_layout.m_panes[i].style;
        if (m_layout.m_panes[i].HasBarButton())
            PaintButton(p, m_layout.m_barButtons[i], style,
                        (style & BPS_BARBUTTON) ? LargeGlyphs : SmallGlyphs, BarButtonGlyph(i));
    }
}

void CBiSplitterWnd::PaintPane(QPainter& p, int index) const {
    const BiPane& pane = m_layout.m_panes[index];
    PaintBorder(p, pane);
    if (pane.HasCaption())
        PaintCaption(p, pane);
    if (pane.style & BPS_CLOSEBUTTON)
        PaintButton(p, pane.closeButton, pane.style,
                    (pane.style & BPS_CAPTION) ? LargeGlyphs : SmallGlyphs, GlyphClose);
}

// A one-pixel edge in the top-left and bottom-right colours; the rectangle
// shrinks to what lies inside it.
void CBiSplitterWnd::DrawEdge(QPainter& p, QRect& rect, const QColor& topLeft,
                              const QColor& bottomRight) const {
    // An empty rectangle ends the nesting, so a second edge on a pane one pixel wide draws
    // nothing.
    if (rect.isEmpty())
        return;
    const int x = rect.left();
    const int y = rect.top();
    const int w = rect.width();
    const int h = rect.height();
    // The top and left lines stop one pixel short, leaving the top-right and bottom-left corners
    // to the second colour. A 10 by 6 rectangle leaves 8 by 4 inside.
    p.fillRect(x, y, w - 1, 1, topLeft);
    p.fillRect(x, y, 1, h - 1, topLeft);
    p.fillRect(x + w - 1, y, 1, h, bottomRight);
    p.fillRect(x, y + h - 1, w, 1, bottomRight);
    rect.adjust(1, 1, -1, -1);
}

void CBiSplitterWnd::PaintBorder(QPainter& p, const BiPane& pane) const {
    const int b = pane.BorderWidth();
    if (b == 0 || b == 3)
        return;
    QRect rect = pane.rcPane;
    if (!(m_layout.m_dwStyle & BSS_3D)) {
        for (int i = 0; i < b; ++i)
            DrawEdge(p, rect, m_clrLine, m_clrLine);
        return;
    }
    // Dark above and light below makes the pane look sunken; the second edge lies inside the first
    // because rect has already shrunk.
    DrawEdge(p, rect, m_clrShadow, m_clrHighlight);
    if (b == 2)
        DrawEdge(p, rect, m_clrFrame3d, m_clrFace);
}

void CBiSplitterWnd::PaintCaption(QPainter& p, const BiPane& pane) const {
    const int b = pane.BorderWidth();
    const int m = pane.FrameWidth();
    if (m == 3)
        return;
    // Clipping to the inside of the border keeps the caption from painting over it in a very small
    // pane.
    QRect rect = pane.rcCaption.intersected(pane.rcPane.adjusted(b, b, -b, -b));
    if (m > 0 && rect.width() >= 2 * b) {
        if (m_layout.m_dwStyle & BSS_3D) {
            DrawEdge(p, rect, m_clrHighlight, m == 1 ? m_clrShadow : m_clrFrame3d);
            if (m == 2)
                DrawEdge(p, rect, m_clrFace, m_clrShadow);
        } else {
            for (int row = 0; row < m && !rect.isEmpty(); ++row) {
                // QRect::bottom() is the last row inside, unlike BottomEdge(). With m = 2, an
                // 18-pixel caption keeps 16 rows for the face.
                p.fillRect(rect.left(), rect.bottom(), rect.width(), 1, m_clrLine);
                rect.setBottom(rect.bottom() - 1);
            }
        }
    }
    p.fillRect(rect, m_clrFace);
    PaintTitle(p, pane, rect);
}

// The title is written twice, offset, for an engraved look.
void CBiSplitterWnd::PaintTitle(QPainter& p, const BiPane& pane, QRect rect) const {
    // An empty rectangle may have a negative width, which would widen the title area instead of
    // narrowing it.
    const int closeWidth = pane.closeButton.rect.isEmpty() ? 0 : pane.closeButton.rect.width();
    rect.adjust(pane.BorderWidth(), 0, -closeWidth, 0);
    QFont font;
    font.setFamilies(
        {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::PreferQuality);
    p.setFont(font);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    p.setPen(m_clrHighlight);
    p.drawText(rect.translated(0, -1), flags, pane.title);
    p.setPen(Qt::black);
    p.drawText(rect.translated(1, 0), flags, pane.title);
}

// The style bits are tested in the order raised, thick, flat, so the first one set wins. Pressing
// swaps the light and dark sides of a raised edge.
void CBiSplitterWnd::PaintButtonFace(QPainter& p, const BiButton& button, quint32 style) const {
    QRect rect = button.rect;
    if (button.state == BBS_NORMAL) {
        p.fillRect(rect, m_clrFace);
    } else if (style & BPS_BTN_RAISED) {
        const bool hot = button.state == BBS_HOT;
        DrawEdge(p, rect, hot ? m_clrHighlight : m_clrShadow, hot ? m_clrShadow : m_clrHighlight);
        p.fillRect(rect, m_clrFace);
    } else if (style & BPS_BTN_THICK) {
        if (button.state == BBS_HOT) {
            DrawEdge(p, rect, m_clrHighlight, m_clrFrame3d);
            DrawEdge(p, rect, m_clrFace, m_clrShadow);
        } else {
            DrawEdge(p, rect, m_clrFrame3d, m_clrHighlight);
            DrawEdge(p, rect, m_clrShadow, m_clrFace);
        }
        p.fillRect(rect, m_clrFace);
    } else if (style & BPS_BTN_FLAT) {
        const bool hot = button.state == BBS_HOT;
        DrawEdge(p, rect, hot ? m_clrHotFrame : m_clrLine, hot ? m_clrHotFrame : m_clrLine);
        p.fillRect(rect, hot ? m_clrHotFill : m_clrFace);
    }
}

void CBiSplitterWnd::PaintButton(QPainter& p, const BiButton& button, quint32 style, GlyphSet set,
                                 Glyph glyph) const {
    if (button.rect.isEmpty())
        return;
    PaintButtonFace(p, button, style);
    const QBitmap& bitmap = m_glyphs[set][glyph];
    if (bitmap.isNull())
        return;
    // Centres the glyph: an 8 by 8 cross in an 18 by 18 button starts at 5, 5. A glyph larger than
    // the button gets a negative offset, and the clip below cuts it.
    const QPoint offset((button.rect.width() - bitmap.width()) / 2,
                        (button.rect.height() - bitmap.height()) / 2);
    p.save();
    p.setClipRect(button.rect);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(m_clrHotFill);
    p.setPen(Qt::black);
    p.drawPixmap(button.rect.topLeft() + offset, bitmap);
    p.restore();
}
