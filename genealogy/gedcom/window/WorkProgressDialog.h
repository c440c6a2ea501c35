#pragma once

#include "GenealogyContent.h"

#include <QProgressDialog>

class QWidget;

// The progress of long work done on the window's thread, in a modal
// dialog with 取消 that shows once the work takes longer than a moment.
class WorkProgressDialog {
public:
    WorkProgressDialog(QWidget* parent, const QString& label);

    // Tells the dialog how far the work is and lets the window take its
    // events; false once the user has cancelled.
    [[nodiscard]] WorkProgress Progress();

    [[nodiscard]] QProgressDialog& Dialog() { return m_dialog; }

private:
    QProgressDialog m_dialog;
};
