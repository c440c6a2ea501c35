#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <array>

// Splitter style bits.  Side by side is the orientation whenever
// BSS_SIDEBYSIDE is set; without it the panes are stacked.  The resize mode
// is the value of the bits 0x1C: anything but BSS_KEEPSECOND or
// BSS_PROPORTIONAL keeps the first pane's size.
inline constexpr quint32 BSS_SIDEBYSIDE = 0x01;
inline constexpr quint32 BSS_STACKED = 0x02;
inline constexpr quint32 BSS_KEEPFIRST = 0x04;
inline constexpr quint32 BSS_KEEPSECOND = 0x08;
inline constexpr quint32 BSS_PROPORTIONAL = 0x10;
inline constexpr quint32 BSS_3D = 0x20;

// Pane style bits.  BPS_BORDER and BPS_FRAME are two-bit fields: the border
// width (0 to 3 pixels) and the caption frame width (style >> 2) & 3.  With
// both caption bits the normal caption wins.
inline constexpr quint32 BPS_BORDER = 0x03;
inline constexpr quint32 BPS_FRAME = 0x0C;
inline constexpr quint32 BPS_SMALLCAPTION = 0x10;
inline constexpr quint32 BPS_CAPTION = 0x20;
inline constexpr quint32 BPS_BTN_RAISED = 0x40;
inline constexpr quint32 BPS_BTN_THICK = 0x80;
inline constexpr quint32 BPS_BTN_FLAT = 0x100;
inline constexpr quint32 BPS_CLOSEBUTTON = 0x200;
inline constexpr quint32 BPS_BARBUTTON = 0x400;
inline constexpr quint32 BPS_BARBUTTON_SMALL = 0x800;

// Button states; the values are those the mouse handling stores.
inline constexpr int BBS_HOT = 0;
inline constexpr int BBS_PRESSED = 1;
inline constexpr int BBS_NORMAL = 2;

// Hit codes, which are also the mouse states of a press on that place.
inline constexpr int BHT_NOWHERE = 0;
inline constexpr int BHT_BAR = 1;
inline constexpr int BHT_CLOSE0 = 2;
inline constexpr int BHT_CLOSE1 = 3;
inline constexpr int BHT_BARBUTTON0 = 4;
inline constexpr int BHT_BARBUTTON1 = 5;

// An empty rectangle means the button does not exist.
struct BiButton {
    QRect rect;
    int state = BBS_NORMAL;
};

struct BiPane {
    quint32 style = 0;
    bool collapsed = false;
    bool visible = true;
    QString title;
    QRect rcPane;
    QRect rcCaption;
    BiButton closeButton;
    QRect rcClient;

    int BorderWidth() const { return int(style & BPS_BORDER); }
    int FrameWidth() const { return int((style & BPS_FRAME) >> 2); }
    bool HasCaption() const { return (style & (BPS_CAPTION | BPS_SMALLCAPTION)) != 0; }
    bool HasBarButton() const { return (style & (BPS_BARBUTTON | BPS_BARBUTTON_SMALL)) != 0; }
};

// Heights of the normal and small captions and the size of a caption
// button, in pixels.
struct BiSplitterMetrics {
    int captionHeight = 18;
    int smallCaptionHeight = 14;
    int buttonWidth = 18;
    int buttonHeight = 18;
};

// Rectangles are kept as left, top, right, bottom edges with the right and
// bottom edges outside, as the layout rules count them; Edges() builds one.
QRect Edges(int left, int top, int right, int bottom);
inline int RightEdge(const QRect& r) {
    return r.left() + r.width();
}
inline int BottomEdge(const QRect& r) {
    return r.top() + r.height();
}
// False for every point of an empty rectangle.
bool RectHolds(const QRect& r, QPoint p);

// The geometry of a two-pane splitter, free of any window so it can be
// computed and checked on its own: pane, caption, client, close-button, bar
// and bar-button rectangles from the client size, the styles, the split
// position and the metrics.
struct BiSplitterLayout {
    quint32 m_dwStyle = 0;
    std::array<BiPane, 2> m_panes;
    int m_nBarWidth = 3;
    QRect m_rcBar;
    bool m_bBarShown = true;
    std::array<BiButton, 2> m_barButtons;
    int m_nSplitPos = 0;
    int m_nRefPos = 0;
    int m_nRefTotal = 0;
    BiSplitterMetrics metrics;

    bool SideBySide() const { return (m_dwStyle & BSS_SIDEBYSIDE) != 0; }
    // The layout for a client area of `client`, chosen by the panes'
    // visible and collapsed flags.
    void Recalc(QSize client);
    void LayoutSingle(int pane, const QRect& rect, bool barShown);
    void LayoutBesideCollapsed(int shownPane, QSize client);
    void LayoutBoth(const QRect& rect);
    void SetPaneRect(int index, const QRect& rect);
    void SetBarRect(const QRect& rect);
    qint64 ResizedSplitPos(int total);
    // Stores the position as the new reference for a client of `client`.
    void SetSplitPos(int pos, QSize client);
    // Whether the pane takes part in the layout as a shown pane: visible,
    // and not collapsed unless the other pane is hidden (a collapsed pane
    // left alone takes the whole area and is shown there).
    bool IsPaneShown(int pane) const;
    int HitTest(QPoint p) const;
    // Height of the pane's caption bar in the metrics, 0 without a caption.
    int CaptionHeight(int pane) const;
};
