/*
 * Wraps a Qt progress dialog as a callback that reports progress and returns whether to go on.
 */
#include "WorkProgressDialog.h"

WorkProgressDialog::WorkProgressDialog(QWidget* parent, const QString& label)
    : m_dialog(label, QStringLiteral("取消"), 0, 0, parent) {
    m_dialog.setWindowTitle(QStringLiteral("Morva族谱"));
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setMinimumDuration(400);
    // Reaching the maximum must neither reset nor hide the dialog, since an import runs two stages
    // in it.
    m_dialog.setAutoReset(false);
    m_dialog.setAutoClose(false);
}

WorkProgress WorkProgressDialog::Progress() {
    // The callback holds `this`, so it must not outlive the dialog.
    return [this](int done, int total) {
        if (m_dialog.maximum() != total)
            m_dialog.setMaximum(total);
        // A modal dialog takes the window's events in setValue.
        m_dialog.setValue(done);
        return !m_dialog.wasCanceled();
    };
}
