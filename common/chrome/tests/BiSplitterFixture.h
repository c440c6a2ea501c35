#pragma once

#include "BiSplitterWnd.h"

#include <QTest>

#include <gtest/gtest.h>

// A frame holding a splitter set up the way the main frame sets up its own:
// side by side, first pane keeps its size, 3D, captions "世系图" and
// "基本信息", bar 10 wide, split at 685, pointing-hand button cursor.
class SplitterFrame : public testing::Test {
protected:
    static constexpr quint32 kFrameStyle = BSS_SIDEBYSIDE | BSS_KEEPFIRST | BSS_3D;

    void Build(quint32 style = kFrameStyle, quint32 style0 = 0x115, quint32 style1 = 0x515,
               QSize size = {1085, 600}) {
        splitter = new CBiSplitterWnd;
        ASSERT_TRUE(splitter->Create(&frame, style, 0xE900));
        left = splitter->CreatePaneView(new QWidget, 2);
        ASSERT_TRUE(splitter->SetPane(0, style0, QStringLiteral("世系图"), left));
        right = splitter->CreatePaneView(new QWidget, 3);
        ASSERT_TRUE(splitter->SetPane(1, style1, QStringLiteral("基本信息"), right));
        splitter->SetBarWidth(10);
        splitter->SetSplitPos(685);
        splitter->SetButtonCursor(Qt::PointingHandCursor);
        frame.resize(size);
        splitter->setGeometry(QRect(QPoint(0, 0), size));
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }

    const BiSplitterLayout& layout() const { return splitter->Layout(); }
    QRect bar() const { return layout().m_rcBar; }
    QRect barButton(int i) const { return layout().m_barButtons[i].rect; }
    QRect closeButton(int i) const { return layout().m_panes[i].closeButton.rect; }
    void move(QPoint p) { QTest::mouseMove(splitter, p); }
    void press(QPoint p) { QTest::mousePress(splitter, Qt::LeftButton, {}, p); }
    void release(QPoint p) { QTest::mouseRelease(splitter, Qt::LeftButton, {}, p); }

    QWidget frame;
    CBiSplitterWnd* splitter = nullptr;
    QWidget* left = nullptr;
    QWidget* right = nullptr;
};
