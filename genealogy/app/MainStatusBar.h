#pragma once

#include "LockKeys.h"

#include <QLabel>
#include <QStatusBar>

#include <array>

// The main window's status line: the message pane, which shows "就绪" while
// no other message is up, and the indicators "大写", "数字" and "滚动", each
// lit while its lock key is on.  The indicators are shown only where the
// platform tells the lock keys; they follow every key press and release
// and the activation of the window.  While the tree does not save, a pane
// before the indicators says so and why, whatever message passes.
class CMainStatusBar : public QStatusBar {
    Q_OBJECT

public:
    static constexpr char kIdleText[] = "就绪"; // UTF-8

    explicit CMainStatusBar(QWidget* parent = nullptr);

    const QLabel& IdleLabel() const { return m_idle; }
    // Caps Lock, Num Lock, Scroll Lock.
    const std::array<QLabel, 3>& Indicators() const { return m_indicators; }
    bool ShowsLockKeys() const { return m_bLockKeysKnown; }
    void ShowLockKeys(const LockKeyState& state);
    // `cause` (CKeldoDoc::SaveListener) in the save pane; empty hides it.
    void ShowSaveFailure(const QString& cause);
    const QLabel& SaveFailureLabel() const { return m_saveFailure; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshLockKeys();

    QLabel m_idle;
    QLabel m_saveFailure;
    std::array<QLabel, 3> m_indicators;
    bool m_bLockKeysKnown;
};
