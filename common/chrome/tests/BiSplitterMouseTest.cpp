/*
 * Drives a real splitter window with synthetic mouse, leave and focus events and reads back button
 * states, tracker, bar and cursor. The fixture starts with the bar from 685 to 695 in a client
 * area of 1085 by 600. A press records in MouseState what was hit, moves update the tracker or the
 * pressed look, and only a release on target changes the layout. The later tests follow the
 * keyboard focus through the same gestures.
 */
#include "BiSplitterFixture.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

namespace {

// Both panes with a small caption, a close button and a flat bar button.
constexpr quint32 kPaneWithButtons = 0x115 | BPS_CLOSEBUTTON | BPS_BARBUTTON;

class SplitterMouse : public SplitterFrame {
protected:
    void SetUp() override { Build(kFrameStyle, kPaneWithButtons, kPaneWithButtons); }

    int closeState(int i) const { return layout().m_panes[i].closeButton.state; }
    int barButtonState(int i) const { return layout().m_barButtons[i].state; }
    // All button states at once, so that a test also notices a change in a button it did not
    // touch: close buttons 0 and 1, then bar buttons 0 and 1.
    std::array<int, 4> states() const {
        return {closeState(0), closeState(1), barButtonState(0), barButtonState(1)};
    }
    // sendEvent delivers before it returns, so the states can be checked on the next line.
    void leave() {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(splitter, &event);
    }
};

constexpr int H = BBS_HOT;
constexpr int P = BBS_PRESSED;
constexpr int N = BBS_NORMAL;

// One move either cools the old button or heats the new one, not both. Going from one button to
// another therefore takes a second move, made to a neighbouring pixel of the same button.
// LeaveTracked is true while a button is hot and false again after the leave event.
TEST_F(SplitterMouse, HotStateChangesOneButtonPerMove) {
    move(closeButton(0).center());
    EXPECT_EQ(states(), (std::array<int, 4>{H, N, N, N}));
    EXPECT_TRUE(splitter->LeaveTracked());

    // Straight from one button onto another: two moves, one change each.
    move(closeButton(1).center());
    EXPECT_EQ(states(), (std::array<int, 4>{N, N, N, N}));
    move(closeButton(1).center() + QPoint(1, 0));
    EXPECT_EQ(states(), (std::array<int, 4>{N, H, N, N}));

    move(barButton(1).center());
    EXPECT_EQ(states(), (std::array<int, 4>{N, N, N, N}));
    move(barButton(1).center() + QPoint(0, 1));
    EXPECT_EQ(states(), (std::array<int, 4>{N, N, N, H}));
    // The first move only cools bar button 1; the second heats bar button 0.
    move(barButton(0).center());
    move(barButton(0).center() + QPoint(0, 1));
    EXPECT_EQ(states(), (std::array<int, 4>{N, N, H, N}));

    leave();
    EXPECT_EQ(states(), (std::array<int, 4>{N, N, N, N}));
    EXPECT_FALSE(splitter->LeaveTracked());
}

// Pane 0's close button rectangle survives the hiding, so the pointer does land on it here; the
// pane's visible flag must keep it from turning hot.
TEST_F(SplitterMouse, ButtonsOfAHiddenPaneNeverTurnHot) {
    splitter->HidePane(0);
    const QRect staleClose = closeButton(0); // pane 0's rectangles stay from before
    move(staleClose.center());
    move(staleClose.center() + QPoint(1, 0));
    EXPECT_EQ(states(), (std::array<int, 4>{N, N, N, N}));
    move(closeButton(1).center());
    EXPECT_EQ(states(), (std::array<int, 4>{N, H, N, N}));
}

// While the button is held, its look tracks the pointer: normal off it, pressed again on return.
// The release decides: off the button it only ends the press, on it pane 1 is hidden and pane 0
// takes the full width of 1085.
TEST_F(SplitterMouse, APressedButtonFollowsThePointerAndActsOnlyWhenReleasedOnIt) {
    const QPoint on = closeButton(1).center();
    const QPoint off = on + QPoint(-100, 0);
    press(on);
    EXPECT_EQ(splitter->MouseState(), BHT_CLOSE1);
    EXPECT_EQ(closeState(1), P);
    move(off);
    EXPECT_EQ(closeState(1), N);
    move(on);
    EXPECT_EQ(closeState(1), P);
    move(off);
    release(off);
    EXPECT_EQ(splitter->MouseState(), BHT_NOWHERE);
    EXPECT_EQ(closeState(1), N);
    EXPECT_TRUE(splitter->IsPaneVisible(1));

    press(on);
    release(on);
    EXPECT_FALSE(splitter->IsPaneVisible(1));
    EXPECT_TRUE(right->isHidden());
    EXPECT_EQ(layout().m_panes[0].rcPane, Edges(0, 0, 1085, 600));
}

// The release 200 pixels further down is still on the bar but off the button, so nothing
// collapses. The second, complete click moves the bar to the left edge.
TEST_F(SplitterMouse, ABarButtonReleasedOffItDoesNotCollapse) {
    const QPoint on = barButton(0).center();
    press(on);
    EXPECT_EQ(splitter->MouseState(), BHT_BARBUTTON0);
    EXPECT_EQ(barButtonState(0), P);
    release(on + QPoint(0, 200));
    EXPECT_FALSE(layout().m_panes[0].collapsed);
    press(on);
    release(on);
    EXPECT_TRUE(layout().m_panes[0].collapsed);
    EXPECT_EQ(bar(), Edges(0, 0, 10, 600));
}

// Pressing at 690 grips the bar 5 pixels from its left edge at 685, so a pointer at 500 puts the
// tracker at 495. The bar itself stays at 685 until the release.
TEST_F(SplitterMouse, DraggingTheBarMovesTheTrackerAndReleaseSetsTheSplit) {
    press({690, 100});
    EXPECT_EQ(splitter->MouseState(), BHT_BAR);
    EXPECT_EQ(splitter->TrackerRect(), bar());
    EXPECT_EQ(splitter->cursor().shape(), Qt::SizeHorCursor);
    move({500, 140}); // keeps the 5-pixel grip offset, ignores the cross axis
    EXPECT_EQ(splitter->TrackerRect(), Edges(495, 0, 505, 600));
    EXPECT_EQ(bar(), Edges(685, 0, 695, 600));
    EXPECT_EQ(splitter->cursor().shape(), Qt::SizeHorCursor);
    release({500, 140});
    EXPECT_EQ(splitter->MouseState(), BHT_NOWHERE);
    EXPECT_EQ(bar(), Edges(495, 0, 505, 600));
    // Pane 0 ends at 495 and its border takes one pixel, so the window's last column is 493, as
    // QRect::right() counts it.
    EXPECT_EQ(left->geometry().right(), 493);
}

// The tracker is held only within the client area, 0 to 1085 - 10 = 1075, while the layout also
// reserves twice the border of 1 at each end. A release at the far end therefore settles 2 pixels
// inside the tracker.
TEST_F(SplitterMouse, TheTrackerStaysInsideAndTheLayoutClampsTheRelease) {
    const struct {
        int to, tracker, split;
    } cases[] = {
        {5000, 1075, 1073}, // upper limit 1085 - 2 - 10
        {-300, 0, 2},       // lower limit twice pane 0's border
    };
    for (const auto& c : cases) {
        // Read anew for each case, because the previous release left the bar somewhere else.
        const QPoint grip = bar().center();
        press(grip);
        move({c.to, grip.y()});
        EXPECT_EQ(splitter->TrackerRect().left(), c.tracker);
        release({c.to, grip.y()});
        EXPECT_EQ(bar().left(), c.split);
    }
}

// Hiding the splitter in mid-gesture must cancel, not complete it: the dragged bar stays at 685
// and the pressed close button does not hide its pane. No widget may be left grabbing the mouse.
TEST_F(SplitterMouse, LosingTheCaptureEndsADragOrAPress) {
    press({690, 100});
    move({400, 100});
    splitter->hide();
    EXPECT_EQ(splitter->MouseState(), BHT_NOWHERE);
    EXPECT_FALSE(splitter->LeaveTracked());
    EXPECT_EQ(bar(), Edges(685, 0, 695, 600));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    splitter->show();
    press(closeButton(0).center());
    EXPECT_EQ(closeState(0), P);
    splitter->hide();
    EXPECT_EQ(splitter->MouseState(), BHT_NOWHERE);
    EXPECT_EQ(closeState(0), N);
    EXPECT_TRUE(layout().m_panes[0].visible);
}

// The caption's centre is far from its close button at the right end, and the bar answers to the
// left button only.
TEST_F(SplitterMouse, NothingButTheBarOrAButtonStartsAnything) {
    const QPoint caption = layout().m_panes[0].rcCaption.center();
    press(caption);
    EXPECT_EQ(splitter->MouseState(), BHT_NOWHERE);
    release(caption);
    EXPECT_EQ(bar(), Edges(685, 0, 695, 600));
    QTest::mousePress(splitter, Qt::RightButton, {}, {690, 100});
    EXPECT_EQ(splitter->MouseState(), BHT_NOWHERE);
    QTest::mouseRelease(splitter, Qt::RightButton, {}, {690, 100});
}

TEST_F(SplitterMouse, CursorsFollowWhatIsUnderThePointer) {
    const struct {
        QPoint point;
        Qt::CursorShape shape;
    } cases[] = {
        {{690, 100}, Qt::SizeHorCursor},
        {barButton(1).center(), Qt::PointingHandCursor},
        {closeButton(0).center(), Qt::PointingHandCursor},
        {layout().m_panes[1].rcCaption.topLeft() + QPoint(20, 5), Qt::ArrowCursor},
    };
    for (const auto& c : cases) {
        move(c.point);
        EXPECT_EQ(splitter->cursor().shape(), c.shape) << c.point.x() << "," << c.point.y();
    }
    // The new cursor is checked after another move, when the splitter chooses the cursor for what
    // is under the pointer.
    splitter->SetButtonCursor(QCursor(Qt::CrossCursor));
    move(barButton(0).center());
    EXPECT_EQ(splitter->cursor().shape(), Qt::CrossCursor);
}

// Moves over a pane window go to that window, not to the splitter, so the splitter must cool its
// hot button by other means than its own mouse move.
TEST_F(SplitterMouse, ABarButtonTurnsNormalWhenThePointerMovesIntoAPaneWindow) {
    for (int pane : {0, 1}) {
        SCOPED_TRACE(pane);
        move(barButton(0).center());
        move(barButton(0).center() + QPoint(0, 1));
        ASSERT_EQ(states(), (std::array<int, 4>{N, N, H, N}));
        QWidget* window = pane == 0 ? left : right;
        QTest::mouseMove(window, QPoint(20, 100));
        EXPECT_EQ(states(), (std::array<int, 4>{N, N, N, N}));
        EXPECT_FALSE(splitter->LeaveTracked());
    }
}

// A widget without a cursor of its own shows its parent's, so a sizing cursor left on the splitter
// would also appear over the pane's window.
TEST_F(SplitterMouse, EnteringAPaneWindowFallsBackToTheArrow) {
    move({690, 100});
    ASSERT_EQ(splitter->cursor().shape(), Qt::SizeHorCursor);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(right, &enter);
    EXPECT_EQ(splitter->cursor().shape(), Qt::ArrowCursor);
}

// Has no SetUp that builds the splitter, so a test calls Build itself with the stacked styles.
class StackedMouse : public SplitterFrame {};

TEST_F(StackedMouse, TheStackedBarDragsVerticallyWithTheVerticalCursor) {
    Build(BSS_STACKED | BSS_KEEPFIRST, 0x11 | BPS_BARBUTTON_SMALL, 0x11, {600, 900});
    EXPECT_EQ(bar(), Edges(0, 685, 600, 695));
    const int middle = 300;
    const int bx = layout().metrics.buttonWidth;
    EXPECT_EQ(barButton(0), Edges(middle - 2 * bx, 685, middle - bx, 695));
    // Gripped 3 pixels below the bar's top at 685, so y = 400 gives 397; the change in x is
    // ignored.
    press({10, 688});
    EXPECT_EQ(splitter->cursor().shape(), Qt::SizeVerCursor);
    move({300, 400});
    EXPECT_EQ(splitter->TrackerRect(), Edges(0, 397, 600, 407));
    release({300, 400});
    EXPECT_EQ(bar(), Edges(0, 397, 600, 407));
    QTest::mouseClick(splitter, Qt::LeftButton, {}, barButton(0).center());
    EXPECT_EQ(bar(), Edges(0, 0, 600, 10));
}

} // namespace

namespace {

// The press moves the focus to the splitter itself and the release returns it to the active pane.
// The frame has to be the active window first, since focusWidget() reports nothing for an inactive
// application.
TEST_F(SplitterMouse, AClickOnTheSplitterGivesTheFocusBackToTheActivePane) {
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    splitter->SetActivePane(0);
    EXPECT_EQ(QApplication::focusWidget(), left);
    press(bar().center());
    EXPECT_EQ(QApplication::focusWidget(), splitter);
    release(bar().center());
    EXPECT_EQ(QApplication::focusWidget(), left);
    EXPECT_EQ(splitter->GetActivePane(), 0);
}

} // namespace

namespace {

// Each pane window hands its focus to a text field inside it, as the tree
// view hands it to the tree.
class SplitterFocus : public SplitterMouse {
protected:
    void SetUp() override {
        // The base SetUp comes first because it creates the pane windows that the fields are
        // placed in.
        SplitterMouse::SetUp();
        for (int i : {0, 1}) {
            QWidget* window = i == 0 ? left : right;
            fields[i] = new QLineEdit(window);
            fields[i]->show();
            window->setFocusProxy(fields[i]);
        }
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
    // The bar does not move before the release, so both offsets start from the same centre and the
    // drag covers 40 pixels to the left.
    void drag() {
        press(bar().center());
        move(bar().center() - QPoint(40, 0));
        release(bar().center() - QPoint(40, 0));
    }
    void click(QPoint p) {
        press(p);
        release(p);
    }
    // Keys typed now, and the field they reached.
    QLineEdit* typed() {
        // Types into whatever has the focus, then looks for the field holding exactly "ab"; the
        // fields must be empty beforehand or the comparison fails.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
        for (QLineEdit* field : fields) {
            if (field->text() == QStringLiteral("ab"))
                return field;
        }
        return nullptr;
    }

    std::array<QLineEdit*, 2> fields{};
};

// Collapsing the other pane leaves the focus alone. Collapsing the focused one, as in {1, 3, 0},
// where bar button 1 removes pane 1, sends focus and active pane to pane 0.
TEST_F(SplitterFocus, AfterTheMouseOnTheBarTheKeysGoWhereTheFocusWasOrToThePaneShown) {
    const struct {
        int focusedPane;
        int action; // 0 drags the bar, 2 and 3 click bar button 0 or 1
        int typedPane;
    } cases[] = {
        {0, 0, 0}, {1, 0, 1}, // a drag keeps the focus where it was
        {0, 3, 0}, {1, 3, 0}, // collapsing the pane with the focus moves it to the other
        {1, 2, 1}, {0, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.focusedPane << " " << c.action);
        // The cases share one splitter, so the text typed in the previous case has to go first.
        for (QLineEdit* field : fields)
            field->clear();
        fields[c.focusedPane]->setFocus();
        if (c.action == 0)
            drag();
        else
            click(barButton(c.action - 2).center());
        EXPECT_EQ(typed(), fields[c.typedPane]);
        EXPECT_EQ(splitter->GetActivePane(), c.typedPane);
        if (c.action != 0) // expanded again for the next case
            click(barButton(c.action - 2).center());
    }
}

} // namespace
