#include "BiSplitterWnd.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <cstdlib>

// Metrics and colours come from the widget's style and palette; the glyphs
// are drawn once per metrics change and only copied while painting.

namespace {

// The glyphs are pixel drawings sized from the caption height less 4: the
// arrows are triangles with an odd base of about half that height, the cross
// two strokes of two pixels.
int GlyphBase(int height) {
    return qMax(1, (height / 2) | 1);
}

void DrawTriangleRows(QPainter& p, CBiSplitterWnd::Glyph glyph, int base) {
    const int depth = (base + 1) / 2;
    const int middle = (base - 1) / 2;
    for (int row = 0; row < base; ++row) {
        const int length = depth - std::abs(row - middle);
        if (glyph == CBiSplitterWnd::GlyphLeft)
            p.fillRect(depth - length, row, length, 1, Qt::color1);
        else
            p.fillRect(0, row, length, 1, Qt::color1);
    }
}

void DrawTriangleColumns(QPainter& p, CBiSplitterWnd::Glyph glyph, int base) {
    const int depth = (base + 1) / 2;
    for (int row = 0; row < depth; ++row) {
        const int length = glyph == CBiSplitterWnd::GlyphUp ? 2 * row + 1 : base - 2 * row;
        p.fillRect((base - length) / 2, row, length, 1, Qt::color1);
    }
}

void DrawCross(QPainter& p, int side) {
    for (int row = 0; row < side; ++row) {
        p.fillRect(row, row, 2, 1, Qt::color1);
        p.fillRect(side - 2 - row, row, 2, 1, Qt::color1);
    }
}

QSize GlyphSize(CBiSplitterWnd::Glyph glyph, int base) {
    const int depth = (base + 1) / 2;
    switch (glyph) {
    case CBiSplitterWnd::GlyphLeft:
    case CBiSplitterWnd::GlyphRight: return {depth, base};
    case CBiSplitterWnd::GlyphUp:
    case CBiSplitterWnd::GlyphDown: return {base, depth};
    default: return {base + 1, base + 1};
    }
}

QBitmap MakeGlyph(CBiSplitterWnd::Glyph glyph, int height) {
    const int base = GlyphBase(height);
    QBitmap bitmap(GlyphSize(glyph, base));
    bitmap.fill(Qt::color0);
    QPainter p(&bitmap);
    if (glyph == CBiSplitterWnd::GlyphLeft || glyph == CBiSplitterWnd::GlyphRight)
        DrawTriangleRows(p, glyph, base);
    else if (glyph == CBiSplitterWnd::GlyphUp || glyph == CBiSplitterWnd::GlyphDown)
        DrawTriangleColumns(p, glyph, base);
    else
        DrawCross(p, base + 1);
    return bitmap;
}

// The small caption is the style's tool-window title bar when the style
// makes it smaller than a normal one, else three quarters of the normal one.
int SmallCaptionHeight(int normal, int tool) {
    return tool < normal ? tool : (normal * 3 + 2) / 4;
}

} // namespace

void CBiSplitterWnd::LoadMetrics() {
    QStyleOptionTitleBar option;
    option.initFrom(this);
    option.titleBarFlags = Qt::Window;
    const int normal = style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this);
    option.titleBarFlags = Qt::Tool;
    const int tool = style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this);
    const int button = style()->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, this);
    m_layout.metrics = {normal, SmallCaptionHeight(normal, tool), button, button};
}

void CBiSplitterWnd::LoadColors() {
    const QPalette& colours = palette();
    m_clrShadow = colours.color(QPalette::Dark);
    m_clrHighlight = colours.color(QPalette::Light);
    m_clrFrame3d = colours.color(QPalette::Shadow);
    m_clrFace = colours.color(QPalette::Button);
}

void CBiSplitterWnd::BuildGlyphs() {
    const int heights[2] = {m_layout.metrics.captionHeight - 4,
                            m_layout.metrics.smallCaptionHeight - 4};
    for (int set = 0; set < 2; ++set) {
        for (int glyph = 0; glyph < GlyphCount; ++glyph)
            m_glyphs[set][glyph] = MakeGlyph(Glyph(glyph), heights[set]);
    }
}

const QBitmap& CBiSplitterWnd::GlyphBitmap(GlyphSet set, Glyph glyph) const {
    return m_glyphs[set][glyph];
}

void CBiSplitterWnd::OnSettingsChanged() {
    LoadMetrics();
    LoadColors();
    BuildGlyphs();
    RecalcLayout();
}
