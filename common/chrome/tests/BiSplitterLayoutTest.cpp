/*
 * Checks the splitter's geometry without a window: a layout gets styles, metrics and a split
 * position, Recalc turns a client size into bar, pane and button rectangles, and HitTest or
 * IsPaneShown is asked about the result. The tables give rectangles as left, top, right and bottom
 * edges, with right and bottom just outside. Flags set directly on a layout change its rectangles
 * only at the next Recalc, and rectangles that Recalc does not reach keep their former values.
 */
#include "BiSplitterLayout.h"

#include <gtest/gtest.h>

namespace {

// Fixed numbers make the expected rectangles computable by hand: a bar 10 wide, captions of 18 and
// 14, and buttons 16 wide and 20 high.
BiSplitterLayout MakeLayout(quint32 style, quint32 style0 = 0, quint32 style1 = 0) {
    BiSplitterLayout l;
    l.m_dwStyle = style;
    l.m_panes[0].style = style0;
    l.m_panes[1].style = style1;
    l.m_nBarWidth = 10;
    l.metrics = {18, 14, 16, 20};
    return l;
}

// Keeping the second pane holds its extent: 1000 - 300 - 10 leaves it 690, so 1100 puts the bar at
// 400 and 900 at 200. The proportional mode scales 300 of 1000, so 1500 gives 450 and 333 gives
// 99.9, rounded to 100. The other styles listed leave the bar at 300, including the one with both
// keep bits.
TEST(BiSplitterLayout, ResizeModesMoveTheBarByTheirRule) {
    const struct {
        quint32 style;
        int start; // client extent along the split axis at SetSplitPos(300)
        std::vector<int> extents;
        std::vector<int> expected;
    } cases[] = {
        {BSS_SIDEBYSIDE | BSS_KEEPFIRST, 1000, {1200, 700}, {300, 300}},
        {BSS_SIDEBYSIDE, 1000, {1200}, {300}},
        {BSS_SIDEBYSIDE | 0x1C, 1000, {1200}, {300}},
        {BSS_SIDEBYSIDE | BSS_KEEPFIRST | BSS_KEEPSECOND, 1000, {1200}, {300}},
        {BSS_SIDEBYSIDE | BSS_KEEPSECOND, 1000, {1100, 900, 1000}, {400, 200, 300}},
        {BSS_STACKED | BSS_KEEPSECOND, 1000, {1100}, {400}},
        {BSS_SIDEBYSIDE | BSS_PROPORTIONAL, 1000, {1500, 333, 1000}, {450, 100, 300}},
        {BSS_STACKED | BSS_PROPORTIONAL, 1000, {2000}, {600}},
    };
    for (const auto& c : cases) {
        BiSplitterLayout l = MakeLayout(c.style);
        const bool across = (c.style & BSS_SIDEBYSIDE) != 0;
        // Varies only the extent along the split axis; the other one stays at 500 or 800.
        auto client = [&](int extent) { return across ? QSize(extent, 500) : QSize(800, extent); };
        l.SetSplitPos(300, client(c.start));
        l.Recalc(client(c.start));
        ASSERT_EQ(l.m_nSplitPos, 300) << c.style;
        for (size_t i = 0; i < c.extents.size(); ++i) {
            // The sizes follow one another on the same layout, so returning to 1000 must bring
            // back exactly 300, with no rounding carried over.
            l.Recalc(client(c.extents[i]));
            const int pos = c.expected[i];
            EXPECT_EQ(l.m_nSplitPos, pos) << c.style << " at " << c.extents[i];
            if (across) {
                EXPECT_EQ(l.m_rcBar, Edges(pos, 0, pos + 10, 500));
                EXPECT_EQ(l.m_panes[0].rcPane, Edges(0, 0, pos, 500));
                EXPECT_EQ(l.m_panes[1].rcPane, Edges(pos + 10, 0, c.extents[i], 500));
            } else {
                EXPECT_EQ(l.m_rcBar, Edges(0, pos, 800, pos + 10));
                EXPECT_EQ(l.m_panes[0].rcPane, Edges(0, 0, 800, pos));
                EXPECT_EQ(l.m_panes[1].rcPane, Edges(0, pos + 10, 800, c.extents[i]));
            }
            EXPECT_TRUE(l.m_bBarShown);
        }
    }
}

TEST(BiSplitterLayout, ProportionalRoundsHalvesAwayFromZero) {
    BiSplitterLayout l = MakeLayout(BSS_SIDEBYSIDE | BSS_PROPORTIONAL);
    l.SetSplitPos(250, {1000, 500});
    l.Recalc({1002, 500}); // 250.5
    EXPECT_EQ(l.m_nSplitPos, 251);
    l.Recalc({1001, 500}); // 250.25
    EXPECT_EQ(l.m_nSplitPos, 250);
    EXPECT_EQ(l.m_nRefPos, 250);
    EXPECT_EQ(l.m_nRefTotal, 1000);
}

// The lower limit is twice pane 0's border, the upper the width less twice pane 1's border and the
// bar. Borders 2 and 1 in 1000 allow 4 to 988. In a width of 20 with borders of 3 the limits are 6
// and 4, and the upper is applied last. The extremes of int must end at the same limits as any
// other position.
TEST(BiSplitterLayout, ClampsTheSplitBetweenTheBordersAndUpperWinsWhenTheyCross) {
    const struct {
        quint32 border0, border1;
        int width, pos, expected;
    } cases[] = {
        {2, 1, 1000, 0, 4},      // below twice pane 0's border
        {2, 1, 1000, 4, 4},      // at the lower limit
        {2, 1, 1000, 988, 988},  // at the upper limit: 1000 - 2 - 10
        {2, 1, 1000, 989, 988},  // above it
        {0, 0, 1000, -50, 0},    // no borders
        {0, 3, 1000, 2000, 984}, // 1000 - 6 - 10
        {3, 3, 20, 10, 4},       // limits 6 and 4 cross: upper wins
        {3, 3, 4, 5, -12},       // negative upper still wins
        {1, 1, 1000, INT_MAX, 988}, {1, 1, 1000, INT_MIN, 2},
    };
    for (const auto& c : cases) {
        BiSplitterLayout l = MakeLayout(BSS_SIDEBYSIDE | BSS_KEEPFIRST, c.border0, c.border1);
        l.SetSplitPos(c.pos, {c.width, 300});
        l.Recalc({c.width, 300});
        EXPECT_EQ(l.m_nSplitPos, c.expected) << c.width << " " << c.pos;
        EXPECT_EQ(l.m_rcBar.left(), c.expected);
    }
}

// A reference total of 0 means that no size is known yet. The first Recalc with a real size keeps
// the position at 200 and takes 800 as the total, so 1600 then doubles it to 400.
TEST(BiSplitterLayout, APositionSetWithoutSizeIsTheFirstRealLayoutsReference) {
    BiSplitterLayout l = MakeLayout(BSS_SIDEBYSIDE | BSS_PROPORTIONAL);
    l.SetSplitPos(200, {0, 0});
    EXPECT_EQ(l.m_nRefTotal, 0);
    l.Recalc({0, 0});
    EXPECT_EQ(l.m_nRefTotal, 0); // an empty client area lays nothing out
    l.Recalc({800, 600});
    EXPECT_EQ(l.m_nSplitPos, 200);
    EXPECT_EQ(l.m_nRefTotal, 800);
    l.Recalc({1600, 600});
    EXPECT_EQ(l.m_nSplitPos, 400);
}

// Style 0x22A has a border of 2, so the flat caption runs from 2 to 22, 18 plus 2, and with BSS_3D
// to 24, 18 plus 4. Its close button is 18 square and ends 2 before the caption's right edge, so
// it needs a caption 22 wide: a pane from 10 to 36 has that, one from 10 to 35 does not. In a pane
// only 10 high the client rectangle is not clamped: its top is 20 and its bottom 8.
TEST(BiSplitterLayout, PaneRectanglesFollowBorderCaptionAndFrame) {
    // Metrics: caption 18, small caption 14.
    const struct {
        quint32 splitter, pane;
        QRect rect, caption, close, client;
    } cases[] = {
        {BSS_3D, 0x115, Edges(0, 0, 300, 400), Edges(1, 1, 299, 17), {}, Edges(1, 17, 299, 399)},
        {0, 0x115, Edges(0, 0, 300, 400), Edges(1, 1, 299, 16), {}, Edges(1, 16, 299, 399)},
        {BSS_3D, 0x22A, Edges(0, 0, 300, 400), Edges(2, 2, 298, 24), Edges(278, 4, 296, 22),
         Edges(2, 24, 298, 398)},
        {0, 0x22A, Edges(0, 0, 300, 400), Edges(2, 2, 298, 22), Edges(278, 2, 296, 20),
         Edges(2, 22, 298, 398)},
        {0, 0x22A, Edges(10, 5, 36, 100), Edges(12, 7, 34, 27), Edges(14, 7, 32, 25),
         Edges(12, 27, 34, 98)}, // just wide enough
        {0, 0x22A, Edges(10, 5, 35, 100), Edges(12, 7, 33, 27), {}, Edges(12, 27, 33, 98)},
        {0, 0x203, Edges(0, 0, 300, 400), {}, {}, Edges(3, 3, 297, 397)}, // no caption bit
        {0, 0x230, Edges(0, 0, 300, 400), Edges(0, 0, 300, 18), Edges(282, 0, 300, 18),
         Edges(0, 18, 300, 400)}, // both caption bits
        {BSS_3D,
         0x0C | BPS_SMALLCAPTION,
         Edges(0, 0, 300, 400),
         Edges(0, 0, 300, 20),
         {},
         Edges(0, 20, 300, 400)},                                    // frame 3 keeps its height
        {0, 0x21, Edges(0, 0, 2, 400), {}, {}, Edges(1, 1, 1, 399)}, // caption of no width
        {0, 0x22, Edges(0, 0, 300, 10), Edges(2, 2, 298, 20), {}, Edges(2, 20, 298, 8)},
    };
    for (const auto& c : cases) {
        BiSplitterLayout l = MakeLayout(BSS_SIDEBYSIDE | c.splitter, c.pane);
        l.SetPaneRect(0, c.rect);
        const BiPane& p = l.m_panes[0];
        const auto label = QString::number(c.pane, 16).toStdString();
        EXPECT_EQ(p.rcPane, c.rect) << label;
        // Any caption rectangle without area counts as no caption, whatever its edges are; the
        // tables write it as {}.
        EXPECT_EQ(p.rcCaption.isEmpty() ? QRect() : p.rcCaption, c.caption) << label;
        EXPECT_EQ(p.closeButton.rect, c.close) << label;
        EXPECT_EQ(p.rcClient, c.client) << label;
    }
}

// On a bar 600 long the middle is 300 and a button 20 high: the first runs from 260 to 280, the
// second from 320 to 340, leaving two button lengths between them. A stacked bar uses the width of
// 16 instead, 368 to 384 around a middle of 400. An odd length rounds the middle down, and a
// button fills the bar's whole thickness.
TEST(BiSplitterLayout, BarButtonsSitOneButtonBeforeAndAfterTheBarsMiddle) {
    const struct {
        quint32 splitter, style0, style1;
        QRect bar, button0, button1;
    } cases[] = {
        // Buttons 16 wide and 20 high.
        {BSS_SIDEBYSIDE, BPS_BARBUTTON, BPS_BARBUTTON_SMALL, Edges(400, 0, 410, 600),
         Edges(400, 260, 410, 280), Edges(400, 320, 410, 340)},
        {BSS_SIDEBYSIDE, 0, BPS_BARBUTTON, Edges(400, 0, 410, 601), {}, Edges(400, 320, 410, 340)},
        {BSS_SIDEBYSIDE, BPS_BARBUTTON, 0, Edges(0, 0, 10, 600), Edges(0, 260, 10, 280), {}},
        {BSS_STACKED, BPS_BARBUTTON, BPS_BARBUTTON, Edges(0, 300, 800, 310),
         Edges(368, 300, 384, 310), Edges(416, 300, 432, 310)},
        {BSS_STACKED,
         BPS_BARBUTTON_SMALL,
         0,
         Edges(0, 300, 801, 310),
         Edges(368, 300, 384, 310),
         {}},
    };
    for (const auto& c : cases) {
        BiSplitterLayout l = MakeLayout(c.splitter, c.style0, c.style1);
        l.SetBarRect(c.bar);
        EXPECT_EQ(l.m_rcBar, c.bar);
        EXPECT_EQ(l.m_barButtons[0].rect, c.button0) << c.style0;
        EXPECT_EQ(l.m_barButtons[1].rect, c.button1) << c.style1;
    }
}

// A collapsed pane leaves the bar at the edge it vanished to, while a hidden one takes the bar
// away and gives the other pane the whole client area, even if that one is marked collapsed. With
// both hidden or both collapsed no rectangle is written.
TEST(BiSplitterLayout, CollapsedAndHiddenPanesChooseTheLayout) {
    struct Case {
        bool visible0, collapsed0, visible1, collapsed1;
        bool barShown;
        QRect bar, pane0, pane1;
    };
    // Edges of -1 fall outside what these cases lay out, so they show which rectangles Recalc left
    // alone.
    const QRect untouched = Edges(-1, -1, -1, -1);
    const Case cases[] = {
        {true, false, true, false, true, Edges(300, 0, 310, 500), Edges(0, 0, 300, 500),
         Edges(310, 0, 800, 500)},
        {true, false, true, true, true, Edges(790, 0, 800, 500), Edges(0, 0, 790, 500), untouched},
        {true, true, true, false, true, Edges(0, 0, 10, 500), untouched, Edges(10, 0, 800, 500)},
        {true, false, false, false, false, Edges(-1, 0, -1, 500), Edges(0, 0, 800, 500), untouched},
        {false, false, true, true, false, Edges(-1, 0, -1, 500), untouched, Edges(0, 0, 800, 500)},
        {false, false, false, false, false, untouched, untouched, untouched},
        {true, true, true, true, true, untouched, untouched, untouched},
    };
    for (const auto& c : cases) {
        BiSplitterLayout l = MakeLayout(BSS_SIDEBYSIDE | BSS_KEEPFIRST, 0, 0);
        l.m_panes[0].rcPane = l.m_panes[1].rcPane = l.m_rcBar = untouched;
        l.m_panes[0].visible = c.visible0;
        l.m_panes[0].collapsed = c.collapsed0;
        l.m_panes[1].visible = c.visible1;
        l.m_panes[1].collapsed = c.collapsed1;
        l.m_nSplitPos = 300;
        l.Recalc({800, 500});
        EXPECT_EQ(l.m_bBarShown, c.barShown);
        EXPECT_EQ(l.m_rcBar, c.bar);
        EXPECT_EQ(l.m_panes[0].rcPane, c.pane0);
        EXPECT_EQ(l.m_panes[1].rcPane, c.pane1);
    }
}

// Collapsing moves only the bar's rectangle, to 0 or to 500 - 10 = 490. The split position stays
// 200 throughout, which is what lets an expanded pane return to its old size.
TEST(BiSplitterLayout, StackedCollapseMovesTheBarToTheTopOrBottom) {
    BiSplitterLayout l = MakeLayout(BSS_STACKED);
    l.m_nSplitPos = 200;
    l.Recalc({800, 500});
    l.m_panes[0].collapsed = true;
    l.Recalc({800, 500});
    EXPECT_EQ(l.m_rcBar, Edges(0, 0, 800, 10));
    EXPECT_EQ(l.m_panes[1].rcPane, Edges(0, 10, 800, 500));
    EXPECT_EQ(l.m_nSplitPos, 200);
    // Pane 0 is expanded and laid out again first, so that the second half starts with both panes
    // shown.
    l.m_panes[0].collapsed = false;
    l.Recalc({800, 500});
    l.m_panes[1].collapsed = true;
    l.Recalc({800, 500});
    EXPECT_EQ(l.m_rcBar, Edges(0, 490, 800, 500));
    EXPECT_EQ(l.m_panes[0].rcPane, Edges(0, 0, 800, 490));
    EXPECT_EQ(l.m_nSplitPos, 200);
}

// Both panes are 400 wide around a bar from 400 to 410. With no border or frame, the close buttons
// are the 18-pixel squares at 382 and 792, and the bar buttons lie at 260 to 280 and 320 to 340.
BiSplitterLayout HitLayout() {
    BiSplitterLayout l =
        MakeLayout(BSS_SIDEBYSIDE, 0x220 | BPS_BARBUTTON, 0x220 | BPS_BARBUTTON_SMALL);
    l.m_nSplitPos = 400;
    l.Recalc({810, 600});
    return l;
}

// The points probe both sides of the edges: 279 is the button's last row and 280 is bar again,
// while 410 already belongs to pane 1 and 810 is outside the client area.
TEST(BiSplitterLayout, HitTestFindsButtonsBeforeTheBar) {
    const BiSplitterLayout l = HitLayout();
    const struct {
        QPoint point;
        int code;
    } cases[] = {
        {{390, 8}, BHT_CLOSE0},    {{382, 0}, BHT_CLOSE0},       {{400, 8}, BHT_BAR},
        {{800, 8}, BHT_CLOSE1},    {{405, 260}, BHT_BARBUTTON0}, {{409, 279}, BHT_BARBUTTON0},
        {{405, 280}, BHT_BAR},     {{405, 320}, BHT_BARBUTTON1}, {{405, 10}, BHT_BAR},
        {{399, 300}, BHT_NOWHERE}, {{410, 300}, BHT_NOWHERE},    {{810, 300}, BHT_NOWHERE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(l.HitTest(c.point), c.code) << c.point.x() << "," << c.point.y();
}

// Hidden and collapsed panes keep old button rectangles, so HitTest has to look at the flags as
// well. Point (390, 8) was pane 0's close button until then. The collapsed pane's bar button stays
// live, since it is the way to expand the pane again.
TEST(BiSplitterLayout, ButtonsOfCollapsedOrHiddenPanesAndOfAHiddenBarAreNotHit) {
    BiSplitterLayout collapsed = HitLayout();
    collapsed.m_panes[0].collapsed = true;
    collapsed.Recalc({810, 600});
    EXPECT_EQ(collapsed.HitTest({390, 8}), BHT_NOWHERE); // pane 1's caption now
    EXPECT_EQ(collapsed.HitTest({5, 265}), BHT_BARBUTTON0);

    BiSplitterLayout hidden = HitLayout();
    hidden.m_panes[0].visible = false;
    hidden.Recalc({810, 600});
    EXPECT_FALSE(hidden.m_bBarShown);
    EXPECT_EQ(hidden.HitTest({390, 8}), BHT_NOWHERE);
    EXPECT_EQ(hidden.HitTest({405, 265}), BHT_NOWHERE);
    EXPECT_EQ(hidden.HitTest({405, 325}), BHT_NOWHERE);
    EXPECT_EQ(hidden.HitTest({800, 8}), BHT_CLOSE1);
}

// The answer comes from the flags alone, with no Recalc between: once pane 1 is hidden, pane 0
// counts as shown although its collapsed flag is still set.
TEST(BiSplitterLayout, ACollapsedPaneLeftAloneIsShown) {
    BiSplitterLayout l = MakeLayout(BSS_SIDEBYSIDE);
    l.m_panes[0].collapsed = true;
    EXPECT_FALSE(l.IsPaneShown(0));
    EXPECT_TRUE(l.IsPaneShown(1));
    l.m_panes[1].visible = false;
    EXPECT_TRUE(l.IsPaneShown(0));
    EXPECT_FALSE(l.IsPaneShown(1));
}

} // namespace
