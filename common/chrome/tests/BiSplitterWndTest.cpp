/*
 * Drives a real CBiSplitterWnd inside a parent widget and checks it from three sides: the
 * rectangles in its Layout(), the geometry and hidden state of its pane windows, and the pixels of
 * a grabbed image. Most tests start with the fixture's Build, then change the splitter through its
 * methods or with mouse events and read the layout again, because a change of style, split or
 * visibility can move bars, captions and buttons. Rectangles written with Edges have exclusive
 * right and bottom values, while QRect::right() is inclusive. So a pane ending at 1085 with a
 * one-pixel border has a client whose right() is 1083.
 */
#include "BiSplitterFixture.h"

#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionTitleBar>

namespace {

// Same values as hotFill in ButtonsShowTheirLookInEachState, where it is the fill of a flat button
// under the pointer. A change of that colour has to be made in both places.
const QColor kHotFill(182, 189, 210);

// Whether the button at `rect` of `image` shows `glyph` centred: ink black,
// the rest of the glyph's cell in the hot fill.
bool ShowsGlyph(const QImage& image, const QRect& rect, const QBitmap& glyph) {
    // A bitmap's set bits come out of toImage() as black and its clear bits as white, so pixel()
    // can be tested for brightness below.
    const QImage bits = glyph.toImage();
    // Integer division leaves an odd spare pixel on the right or bottom: a glyph 5 wide in a
    // button 10 wide starts 2 pixels in and has 3 after it. The painting has to round the same
    // way, since the comparison allows no offset.
    const QPoint origin = rect.topLeft() + QPoint((rect.width() - glyph.width()) / 2,
                                                  (rect.height() - glyph.height()) / 2);
    for (int y = 0; y < bits.height(); ++y) {
        for (int x = 0; x < bits.width(); ++x) {
            const bool ink = qGray(bits.pixel(x, y)) < 128;
            const QColor expected = ink ? QColor(Qt::black) : kHotFill;
            if (image.pixelColor(origin + QPoint(x, y)) != expected)
                return false;
        }
    }
    return true;
}

// Swaps rows and columns, so a left arrow's apex at (0, base / 2) lands at (base / 2, 0) and the
// arrow points up. setPixel takes a colour only for direct-colour formats, so callers pass RGB32
// images, not one-bit ones.
QImage Transposed(const QImage& image) {
    QImage result(image.height(), image.width(), image.format());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            result.setPixel(y, x, image.pixel(x, y));
    }
    return result;
}

// Grabs the widget with its children, without needing it on screen. RGB32 makes the pixels opaque,
// so they compare equal to plain QColors. Image coordinates match widget coordinates at a device
// pixel ratio of 1.
QImage Render(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(BiSplitterWnd, CreateMakesAHiddenEmptyChildThatSetPaneShows) {
    // The frame is declared first so that the splitter is destroyed first and leaves its parent's
    // child list. The other way round, the frame would delete an object that lives on the stack.
    QWidget frame;
    CBiSplitterWnd splitter;
    // A null parent is refused, and the same object can still be created properly afterwards.
    EXPECT_FALSE(splitter.Create(nullptr, BSS_SIDEBYSIDE, 0xE900));
    ASSERT_TRUE(splitter.Create(&frame, BSS_SIDEBYSIDE | BSS_KEEPFIRST | BSS_3D, 0xE900));
    EXPECT_EQ(splitter.parentWidget(), &frame);
    EXPECT_TRUE(splitter.isHidden());
    EXPECT_EQ(splitter.size(), QSize(0, 0));
    EXPECT_EQ(CBiSplitterWnd::ControlId(&splitter), 0xE900);
    EXPECT_EQ(splitter.GetSplitterStyle(), 0x25u);
    // With no pane set yet there is no active pane, which is reported as -1.
    EXPECT_EQ(splitter.GetActivePane(), -1);
    EXPECT_FALSE(splitter.IsSplitterVisible());

    EXPECT_EQ(splitter.CreatePaneView(nullptr, 2), nullptr);
    // The widget passed in comes back as the result, now a child of the splitter and findable by
    // its id 2. Being a child, it is deleted with the splitter.
    QWidget* view = splitter.CreatePaneView(new QWidget, 2);
    EXPECT_EQ(view->parentWidget(), &splitter);
    EXPECT_EQ(splitter.GetChild(2), view);
    EXPECT_EQ(splitter.GetChild(3), nullptr);
    // Pane indexes are 0 and 1. Index 2 is refused and must not show the splitter as a side
    // effect.
    EXPECT_FALSE(splitter.SetPane(2, 0x115, QStringLiteral("世系图"), view));
    EXPECT_TRUE(splitter.isHidden());

    // One pane is enough to show the splitter. The frame itself is never shown, so isHidden() is
    // checked: it reads the widget's own flag, whereas isVisible() would also depend on the
    // parent.
    ASSERT_TRUE(splitter.SetPane(0, 0x115, QStringLiteral("世系图"), view));
    EXPECT_FALSE(splitter.isHidden());
    EXPECT_TRUE(splitter.IsSplitterVisible());
    EXPECT_TRUE(splitter.IsPaneVisible(0));
    EXPECT_EQ(splitter.GetActivePane(), 0);
    EXPECT_EQ(splitter.PaneWindow(0), view);
    EXPECT_EQ(splitter.GetPaneStyle(0), 0x115u);
    EXPECT_EQ(splitter.Layout().m_panes[0].title, QStringLiteral("世系图"));
}

class Splitter : public SplitterFrame {};

TEST_F(Splitter, LaysOutTheMainFrameAndKeepsTheFirstPaneOnResize) {
    Build();
    const BiSplitterMetrics& m = layout().metrics;
    EXPECT_EQ(bar(), Edges(685, 0, 695, 600));
    // Pane 0 spans x from 0 to 685, and its one-pixel border leaves 1 to 684. The extra 2 in the
    // height are the caption's upper and lower edge, and the pane window starts right below.
    EXPECT_EQ(layout().m_panes[0].rcCaption, Edges(1, 1, 684, 1 + m.smallCaptionHeight + 2));
    EXPECT_EQ(left->geometry(), Edges(1, 1 + m.smallCaptionHeight + 2, 684, 599));
    EXPECT_EQ(right->geometry(), Edges(696, 1 + m.smallCaptionHeight + 2, 1084, 599));
    EXPECT_TRUE(barButton(0).isEmpty());
    // The button of pane 1 sits one button height below the middle of the bar: with a height of 12
    // it covers y from 312 to 324.
    const int top = 300 + m.buttonHeight;
    EXPECT_EQ(barButton(1), Edges(685, top, 695, top + m.buttonHeight));

    // The frame grows by 200 pixels and the second pane gets them all, so the bar stays at 685.
    // The right pane's last column is 1285 - 1 - 1 = 1283.
    splitter->resize(1285, 600);
    EXPECT_EQ(bar(), Edges(685, 0, 695, 600));
    EXPECT_EQ(right->geometry().right(), 1283);
    splitter->SetSplitPos(1285 - 400);
    EXPECT_EQ(bar(), Edges(885, 0, 895, 600));
    // After the move the reference total is the width in force at that time, not the 1085 the
    // splitter was built with.
    EXPECT_EQ(layout().m_nRefTotal, 1285);
}

TEST_F(Splitter, BarButtonCollapsesThePaneAndRestoresTheFormerSplit) {
    Build();
    // The arrow points the way the bar will travel: right while pane 1 is open, left once it is
    // collapsed.
    const QBitmap& rightArrow =
        splitter->GlyphBitmap(CBiSplitterWnd::LargeGlyphs, CBiSplitterWnd::GlyphRight);
    const QBitmap& leftArrow =
        splitter->GlyphBitmap(CBiSplitterWnd::LargeGlyphs, CBiSplitterWnd::GlyphLeft);
    EXPECT_TRUE(ShowsGlyph(Render(splitter), barButton(1), rightArrow));

    QTest::mouseClick(splitter, Qt::LeftButton, {}, barButton(1).center());
    EXPECT_TRUE(layout().m_panes[1].collapsed);
    // The bar goes to the far end, 1085 - 10 = 1075. The left pane ends there, so its window's
    // last column is 1075 - 1 - 1 = 1073.
    EXPECT_EQ(bar(), Edges(1075, 0, 1085, 600));
    EXPECT_EQ(left->geometry().right(), 1073);
    EXPECT_TRUE(right->isHidden());
    EXPECT_TRUE(ShowsGlyph(Render(splitter), barButton(1), leftArrow));
    // Checking that the old arrow is gone shows that ShowsGlyph can tell the two apart.
    EXPECT_FALSE(ShowsGlyph(Render(splitter), barButton(1), rightArrow));

    // The button has moved with the bar, so its rectangle is fetched again instead of reusing the
    // first click position.
    QTest::mouseClick(splitter, Qt::LeftButton, {}, barButton(1).center());
    EXPECT_FALSE(layout().m_panes[1].collapsed);
    EXPECT_EQ(bar(), Edges(685, 0, 695, 600));
    EXPECT_FALSE(right->isHidden());
    EXPECT_EQ(right->geometry().left(), 696);
}

TEST_F(Splitter, CollapsingOnePaneUncollapsesTheOther) {
    Build(kFrameStyle, 0x515, 0x515);
    splitter->TogglePaneCollapse(0);
    // Collapsing the first pane puts the bar at 0, so only its own 10 pixels remain on that side.
    EXPECT_EQ(bar(), Edges(0, 0, 10, 600));
    EXPECT_TRUE(left->isHidden());
    // At most one pane is collapsed at a time. The split to restore must stay 685 here and not
    // become 0, the bar's position while pane 0 was collapsed.
    splitter->TogglePaneCollapse(1);
    EXPECT_FALSE(layout().m_panes[0].collapsed);
    EXPECT_EQ(bar(), Edges(1075, 0, 1085, 600));
    EXPECT_FALSE(left->isHidden());
    EXPECT_TRUE(right->isHidden());
    splitter->TogglePaneCollapse(1); // back to the split from before both collapses
    EXPECT_EQ(bar(), Edges(685, 0, 695, 600));
    EXPECT_FALSE(left->isHidden() || right->isHidden());
}

TEST_F(Splitter, HidingBothPanesHidesTheSplitterAndShowingBringsThemBack) {
    Build();
    splitter->HidePane(1);
    EXPECT_TRUE(right->isHidden());
    EXPECT_FALSE(layout().m_bBarShown);
    // A lone pane takes the full area, including the 10 pixels of the bar.
    EXPECT_EQ(layout().m_panes[0].rcPane, Edges(0, 0, 1085, 600));
    EXPECT_FALSE(splitter->IsPaneVisible(1));
    // This point lay on the bar, which spanned x from 685 to 695. With the bar gone it must not
    // start a drag.
    EXPECT_EQ(splitter->HitTest({690, 100}), BHT_NOWHERE);

    // Hiding the last pane also clears its flag, unlike in a nested splitter, where the last pane
    // keeps it.
    splitter->HidePane(0);
    EXPECT_TRUE(splitter->isHidden());
    EXPECT_FALSE(splitter->IsSplitterVisible());
    EXPECT_FALSE(layout().m_panes[0].visible);

    splitter->ShowPane(0);
    EXPECT_FALSE(splitter->isHidden());
    EXPECT_TRUE(splitter->IsPaneVisible(0));
    EXPECT_FALSE(splitter->IsPaneVisible(1));
    EXPECT_FALSE(left->isHidden());
    EXPECT_EQ(layout().m_panes[0].rcPane, Edges(0, 0, 1085, 600));

    splitter->ShowPane(1);
    EXPECT_TRUE(layout().m_bBarShown);
    // The split position outlives the hiding of both panes, so the bar returns to 685.
    EXPECT_EQ(bar(), Edges(685, 0, 695, 600));
    EXPECT_FALSE(right->isHidden());
}

TEST_F(Splitter, ShowPaneOnAHiddenSplitterFollowsItsTable) {
    Build();
    // Both marked visible, splitter hidden: only the splitter is shown.
    splitter->hide();
    // QWidget::hide bypasses HidePane, so both pane flags are still set and nothing but the
    // splitter itself needs showing.
    splitter->ShowPane(0);
    EXPECT_FALSE(splitter->isHidden());
    EXPECT_TRUE(splitter->IsPaneVisible(0) && splitter->IsPaneVisible(1));

    // Pane hidden, the other visible, splitter hidden: the pane asked for
    // replaces the other one.
    splitter->HidePane(0);
    splitter->hide();
    splitter->ShowPane(0);
    EXPECT_FALSE(splitter->isHidden());
    EXPECT_TRUE(splitter->IsPaneVisible(0));
    EXPECT_FALSE(splitter->IsPaneVisible(1));
    EXPECT_TRUE(right->isHidden());
    EXPECT_EQ(layout().m_panes[0].rcPane, Edges(0, 0, 1085, 600));

    // Both visible and shown: nothing changes.
    splitter->ShowPane(1);
    // The ShowPane call before this brings pane 1 back next to pane 0, which sets up the case
    // where a further call has nothing to do.
    const QRect before = bar();
    splitter->ShowPane(1);
    EXPECT_EQ(bar(), before);
}

TEST_F(Splitter, ALonePaneThatWasCollapsedIsStillShown) {
    Build(kFrameStyle, 0x515 | BPS_CLOSEBUTTON, 0x515 | BPS_CLOSEBUTTON);
    // Pane 0 is collapsed first and then left alone. A lone pane has no bar to open it with, so
    // the collapsed state must not keep its window hidden.
    splitter->TogglePaneCollapse(0);
    splitter->HidePane(1);
    EXPECT_FALSE(left->isHidden());
    // The window fills the whole width: 1085 less one border pixel, less one for the inclusive
    // edge.
    EXPECT_EQ(left->geometry().right(), 1083);
    EXPECT_EQ(splitter->HitTest(closeButton(0).center()), BHT_CLOSE0);
}

TEST_F(Splitter, ANestedSplitterHandsHidingAndShowingUpToItsPane) {
    // Built by hand because the second pane has to hold another splitter. Create makes the frame
    // its parent, which then owns it.
    splitter = new CBiSplitterWnd;
    ASSERT_TRUE(splitter->Create(&frame, kFrameStyle, 0xE900));
    left = splitter->CreatePaneView(new QWidget, 2);
    splitter->SetPane(0, 0x115, QStringLiteral("世系图"), left);
    CBiSplitterWnd* nested = splitter->CreateNestedSplitter(3, BSS_STACKED | BSS_KEEPFIRST);
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->AutoDelete());
    EXPECT_EQ(splitter->GetChild(3), nested);
    splitter->SetPane(1, 0x515, QStringLiteral("基本信息"), nested);
    QWidget* top = nested->CreatePaneWindow(new QWidget, 10);
    QWidget* bottom = nested->CreatePaneWindow(new QWidget, 11);
    nested->SetPane(0, 0x11, QString(), top);
    nested->SetPane(1, 0x11, QString(), bottom);
    splitter->SetBarWidth(10);
    frame.resize(1085, 600);
    splitter->setGeometry(0, 0, 1085, 600);
    splitter->SetSplitPos(685);
    nested->SetSplitPos(200);
    frame.show();
    // The outer splitter treats the nested one like any other pane window and fits it to the
    // client rectangle.
    EXPECT_EQ(nested->geometry(), layout().m_panes[1].rcClient);

    nested->HidePane(0);
    EXPECT_TRUE(top->isHidden());
    EXPECT_FALSE(nested->isHidden());
    // Hiding the last nested pane hides the outer pane that holds it, and outer pane 0 then takes
    // the full width.
    nested->HidePane(1);
    EXPECT_TRUE(nested->isHidden());
    EXPECT_TRUE(nested->Layout().m_panes[1].visible); // kept for showing again
    EXPECT_FALSE(layout().m_panes[1].visible);
    EXPECT_EQ(layout().m_panes[0].rcPane, Edges(0, 0, 1085, 600));

    nested->ShowPane(0);
    EXPECT_FALSE(nested->isHidden());
    EXPECT_TRUE(layout().m_panes[1].visible);
    EXPECT_EQ(bar(), Edges(685, 0, 695, 600));
    EXPECT_FALSE(top->isHidden());
    EXPECT_TRUE(bottom->isHidden());
    // Pane 1 had kept its flag while the nested splitter was hidden. Showing pane 0 replaces it,
    // so the flag is cleared and only the requested pane appears.
    EXPECT_FALSE(nested->Layout().m_panes[1].visible);

    // With the outer first pane gone too, the whole outer splitter hides.
    splitter->HidePane(0);
    // Only nested pane 0 was still shown, so this hides outer pane 1, the last one left, and with
    // it the outer splitter. The ShowPane below has to travel the same way up and show both
    // splitters.
    nested->HidePane(0);
    EXPECT_TRUE(splitter->isHidden());
    nested->ShowPane(0);
    EXPECT_FALSE(splitter->isHidden());
    EXPECT_FALSE(nested->isHidden());
}

TEST_F(Splitter, SetPaneControlSwapsThePaneWindow) {
    Build();
    QWidget* other = splitter->CreatePaneWindow(new QWidget, 7);
    splitter->SetPaneControl(7, 0);
    EXPECT_EQ(splitter->PaneWindow(0), other);
    // The former window is only hidden. It stays alive as a child of the splitter and can be put
    // back by its id.
    EXPECT_TRUE(left->isHidden());
    EXPECT_FALSE(other->isHidden());
    EXPECT_EQ(other->geometry(), layout().m_panes[0].rcClient);
    // An id with no child leaves the pane's window as it was.
    splitter->SetPaneControl(99, 0);
    EXPECT_EQ(splitter->PaneWindow(0), other);
}

TEST_F(Splitter, StyleChangesRelayout) {
    Build();
    const BiSplitterMetrics& m = layout().metrics;
    // The second argument names the bits to clear and the third the bits to set. Other bits stay.
    splitter->ModifyPaneStyle(0, BPS_SMALLCAPTION, BPS_CAPTION);
    EXPECT_EQ(splitter->GetPaneStyle(0), 0x125u);
    EXPECT_EQ(left->geometry().top(), 1 + m.captionHeight + 2);
    splitter->ModifySplitterStyle(BSS_3D, 0);
    // Without BSS_3D the caption has one line below it instead of an edge above and below, so the
    // pane window moves up one pixel.
    EXPECT_EQ(left->geometry().top(), 1 + m.captionHeight + 1);
    splitter->SetBarWidth(20);
    // A wider bar keeps its left edge and grows to the right: 685 + 20 = 705.
    EXPECT_EQ(bar(), Edges(685, 0, 705, 600));
}

TEST_F(Splitter, MetricsAndColoursFollowTheStyleAndPalette) {
    // Style 0x125 gives pane 0 the large caption, whose height is compared with the title bar
    // height of the new style.
    Build(kFrameStyle, 0x125, 0x515);
    // setStyle does not take ownership, so the unique_ptr keeps the style alive while the splitter
    // uses it.
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(windows);
    QStyleOptionTitleBar option;
    option.initFrom(splitter);
    option.titleBarFlags = Qt::Window;
    const int expected = windows->pixelMetric(QStyle::PM_TitleBarHeight, &option, splitter);
    splitter->setStyle(windows.get());
    EXPECT_EQ(layout().metrics.captionHeight, expected);
    EXPECT_EQ(layout().m_panes[0].rcCaption.height(), expected + 2);
    EXPECT_EQ(left->geometry().top(), 1 + expected + 2);
    // The | 1 makes the glyph height odd, so an arrow has one middle row. A caption of 18 gives 14
    // / 2 = 7, and one of 20 gives 8, raised to 9.
    const int base = ((expected - 4) / 2) | 1;
    EXPECT_EQ(
        splitter->GlyphBitmap(CBiSplitterWnd::LargeGlyphs, CBiSplitterWnd::GlyphLeft).height(),
        base);

    QPalette palette = splitter->palette();
    palette.setColor(QPalette::Button, QColor(200, 10, 10));
    splitter->setPalette(palette);
    // The point lies on the bar, well above its buttons near the middle, so it shows the plain
    // button colour.
    EXPECT_EQ(Render(splitter).pixelColor(690, 20), QColor(200, 10, 10));
    // Drops the splitter's pointer to the style before the unique_ptr deletes it at the end of the
    // test.
    splitter->setStyle(nullptr);
}

TEST_F(Splitter, GlyphsAreMirrorsOfEachOtherInBothSets) {
    Build();
    for (auto set : {CBiSplitterWnd::LargeGlyphs, CBiSplitterWnd::SmallGlyphs}) {
        const int caption = set == CBiSplitterWnd::LargeGlyphs
                                ? layout().metrics.captionHeight
                                : layout().metrics.smallCaptionHeight;
        const int base = ((caption - 4) / 2) | 1;
        // Conversion to RGB32 lets whole images be compared by colour and gives Transposed pixels
        // it can copy.
        auto image = [&](CBiSplitterWnd::Glyph g) {
            return splitter->GlyphBitmap(set, g).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage leftArrow = image(CBiSplitterWnd::GlyphLeft);
        // With a base of 7 the arrow is 4 wide and 7 high.
        EXPECT_EQ(leftArrow.size(), QSize((base + 1) / 2, base));
        EXPECT_EQ(image(CBiSplitterWnd::GlyphRight), leftArrow.mirrored(true, false));
        EXPECT_EQ(image(CBiSplitterWnd::GlyphUp), Transposed(leftArrow));
        EXPECT_EQ(image(CBiSplitterWnd::GlyphDown),
                  image(CBiSplitterWnd::GlyphUp).mirrored(false, true));
        const QImage cross = image(CBiSplitterWnd::GlyphClose);
        // The cross has an even side, 8 for a base of 7, unlike the arrows with their odd height.
        EXPECT_EQ(cross.size(), QSize(base + 1, base + 1));
        EXPECT_EQ(cross, cross.mirrored(true, false));
        // Blank bitmaps would pass the mirror checks above, so this and the apex check below make
        // sure something is drawn.
        EXPECT_NE(cross.pixelColor(0, 0), cross.pixelColor(base / 2, 0));
        // The apex of the left arrow is one pixel at the middle row.
        EXPECT_NE(leftArrow.pixelColor(0, base / 2), leftArrow.pixelColor(0, 0));
    }
}

} // namespace

namespace {

// Gives the four palette roles used for edges and fills clearly different greys, so that a single
// pixel tells which role painted it.
class SplitterPaint : public SplitterFrame {
protected:
    void SetUp() override {
        Build(kFrameStyle, 0x115, 0x415);
        QPalette colours = splitter->palette();
        colours.setColor(QPalette::Button, face);
        colours.setColor(QPalette::Light, light);
        colours.setColor(QPalette::Dark, dark);
        colours.setColor(QPalette::Shadow, shadow);
        splitter->setPalette(colours);
    }

    QColor at(QPoint p) { return Render(splitter).pixelColor(p); }

    const QColor face{200, 200, 200};
    const QColor light{255, 255, 255};
    const QColor dark{120, 120, 120};
    const QColor shadow{40, 40, 40};
};

TEST_F(SplitterPaint, BordersAndCaptionFramesUseTheirEdgeColours) {
    const QImage image = Render(splitter);
    const QRect pane = layout().m_panes[0].rcPane;
    // The pane border looks sunken, dark at the top left and light at the bottom right. The
    // caption inside it has the reverse order and looks raised.
    EXPECT_EQ(image.pixelColor(pane.topLeft()), dark);
    EXPECT_EQ(image.pixelColor(pane.bottomRight()), light);
    const QRect caption = layout().m_panes[0].rcCaption; // already inside the border
    EXPECT_EQ(image.pixelColor(caption.topLeft()), light);
    EXPECT_EQ(image.pixelColor(caption.bottomRight()), dark);
    EXPECT_EQ(image.pixelColor(caption.right() - 2, caption.center().y()), face);
    EXPECT_EQ(image.pixelColor(bar().center()), face);

    splitter->ModifySplitterStyle(BSS_3D, 0);
    const QImage flat = Render(splitter);
    EXPECT_EQ(flat.pixelColor(pane.topLeft()), QColor(Qt::black));
    // The layout changed with the style, so the caption rectangle is read again. Its only line is
    // now at the bottom, which leaves the top left corner in the face colour.
    const QRect plainCaption = layout().m_panes[0].rcCaption;
    EXPECT_EQ(flat.pixelColor(plainCaption.bottomLeft()), QColor(Qt::black));
    EXPECT_EQ(flat.pixelColor(plainCaption.topLeft()), face);
}

TEST_F(SplitterPaint, TheTitleIsWrittenTwiceAndAFrameOfThreeLeavesTheCaptionBare) {
    splitter->SetPane(0, 0x125, QStringLiteral("Family tree"), left);
    splitter->RecalcLayout();
    const QImage image = Render(splitter);
    // Two pixels are cut off on each side so that the light caption edge is not counted as bright
    // text.
    const QRect caption = layout().m_panes[0].rcCaption.adjusted(2, 2, -2, -2);
    int black = 0;
    int bright = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x < caption.left() + 80; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each comparison adds 0 or 1. The face colour, 200, counts as neither black nor
            // bright, so both totals come from the title. The limits of 10 are low because the
            // glyphs depend on the font.
            black += qGray(c.rgb()) < 40;
            bright += c.red() > 245 && c.green() > 245 && c.blue() > 245;
        }
    }
    EXPECT_GT(black, 10);
    EXPECT_GT(bright, 10);
    EXPECT_EQ(image.pixelColor(caption.right() - 2, caption.center().y()), face);

    splitter->ModifyPaneStyle(0, 0, BPS_FRAME); // frame width 3
    const QImage bare = Render(splitter);
    const QRect kept = layout().m_panes[0].rcCaption;
    // A frame of three pixels above and below adds 6 to the caption height.
    EXPECT_EQ(kept.height(), layout().metrics.captionHeight + 6);
    EXPECT_NE(bare.pixelColor(kept.right() - 2, kept.center().y()), face);
}

TEST_F(SplitterPaint, ButtonsShowTheirLookInEachState) {
    const QColor hotFill(182, 189, 210);
    const QColor hotFrame(10, 36, 106);
    const QColor black(Qt::black);
    struct Look {
        quint32 bit;
        // top-left, bottom-right, one pixel inside the top-left, the fill
        std::array<QColor, 4> normal, hot, pressed;
    };
    // Raised and thick buttons swap their light and dark corners when pressed, and a thick one
    // also gets a dark inner line. A flat one changes its frame and fill instead. At rest all
    // three look like the plain bar.
    const Look looks[] = {
        {BPS_BTN_RAISED,
         {face, face, face, face},
         {light, dark, face, face},
         {dark, light, face, face}},
        {BPS_BTN_THICK,
         {face, face, face, face},
         {light, shadow, face, face},
         {shadow, light, dark, face}},
        {BPS_BTN_FLAT,
         {face, face, face, face},
         {hotFrame, hotFrame, hotFill, hotFill},
         {black, black, face, face}},
    };
    const QPoint away = layout().m_panes[0].rcCaption.center();
    for (const Look& look : looks) {
        // Clears all three look bits before setting one, so the look of the previous round cannot
        // remain.
        splitter->ModifyPaneStyle(1, BPS_BTN_RAISED | BPS_BTN_THICK | BPS_BTN_FLAT, look.bit);
        const QRect b = barButton(1);
        ASSERT_GE(b.height(), 8);
        // Renders once and reads the four points in the order of the colours in Look.
        auto sample = [&] {
            const QImage image = Render(splitter);
            return std::array<QColor, 4>{image.pixelColor(b.topLeft()),
                                         image.pixelColor(b.bottomRight()),
                                         image.pixelColor(b.topLeft() + QPoint(1, 1)),
                                         image.pixelColor(b.topLeft() + QPoint(2, 2))};
        };
        move(away);
        EXPECT_EQ(sample(), look.normal) << look.bit;
        move(b.center());
        EXPECT_EQ(sample(), look.hot) << look.bit;
        press(b.center());
        EXPECT_EQ(sample(), look.pressed) << look.bit;
        // Leaving the button before the release cancels the click. The pane stays open, and the
        // next round starts from the same layout.
        move(away);
        release(away);
        EXPECT_FALSE(layout().m_panes[1].collapsed);
    }
}

} // namespace
