/*
 * Builds the status line and keeps its lock-key labels current. The constructor asks ReadLockKeys
 * once; without an answer the labels stay hidden and no event filter is installed. Otherwise the
 * filter on the application triggers RefreshLockKeys, which reads the state again and passes it to
 * ShowLockKeys.
 */
#include "MainStatusBar.h"

#include <QApplication>
#include <QEvent>

namespace {

// The order must match the `on` array in ShowLockKeys.
constexpr const char* kIndicatorTexts[] = {"大写", "数字", "滚动"}; // UTF-8

} // namespace

CMainStatusBar::CMainStatusBar(QWidget* parent)
    : QStatusBar(parent), m_idle(QString::fromUtf8(kIdleText)),
      m_bLockKeysKnown(ReadLockKeys().has_value()) {
    addWidget(&m_idle, 1); // a passing message covers it, and it returns after
    m_saveFailure.setStyleSheet(QStringLiteral("color: #b00000"));
    addPermanentWidget(&m_saveFailure);
    m_saveFailure.hide();
    for (size_t i = 0; i < m_indicators.size(); ++i) {
        QLabel& indicator = m_indicators[i];
        const QString text = QString::fromUtf8(kIndicatorTexts[i]);
        // ShowLockKeys empties the label of a key that is off, so a fixed minimum width keeps the
        // panes from shrinking and shifting.
        indicator.setMinimumWidth(indicator.fontMetrics().horizontalAdvance(text) + 8);
        indicator.setAlignment(Qt::AlignCenter);
        indicator.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        addPermanentWidget(&indicator);
        indicator.setVisible(m_bLockKeysKnown);
    }
    if (m_bLockKeysKnown) {
        RefreshLockKeys();
        qApp->installEventFilter(this); // a lock key may be pressed in any window
    }
}

void CMainStatusBar::ShowLockKeys(const LockKeyState& state) {
    const bool on[] = {state.capsLock, state.numLock, state.scrollLock};
    for (size_t i = 0; i < m_indicators.size(); ++i)
        m_indicators[i].setText(on[i] ? QString::fromUtf8(kIndicatorTexts[i]) : QString());
}

void CMainStatusBar::ShowSaveFailure(const QString& cause) {
    m_saveFailure.setText(
        cause.isEmpty() ? QString() : QStringLiteral("族谱没有保存：%1，正在定时重试").arg(cause));
    m_saveFailure.setVisible(!cause.isEmpty());
}

bool CMainStatusBar::eventFilter(QObject* watched, QEvent* event) {
    // A key reaches its window before the widgets on its way: once per key.
    const bool keyOfAWindow =
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        watched->isWindowType();
    // A lock key pressed while another program had the focus sends no event here, so activation
    // reads the state again.
    if (keyOfAWindow || (event->type() == QEvent::WindowActivate && watched == window()))
        RefreshLockKeys();
    return QStatusBar::eventFilter(watched, event);
}

void CMainStatusBar::RefreshLockKeys() {
    // A failed read leaves the labels as they were.
    if (const std::optional<LockKeyState> state = ReadLockKeys())
        ShowLockKeys(*state);
}
