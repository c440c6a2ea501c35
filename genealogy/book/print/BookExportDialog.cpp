/*
 * Puts the book's options above the export and cancel buttons, and overrides accept so that
 * confirming runs the export first. The dialog closes as accepted only after a file has been
 * written.
 */
#include "BookExportDialog.h"

#include "BookExport.h"
#include "BookOptionsBar.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

BookExportDialog::BookExportDialog(const BookSubject& subject, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_subject(subject), m_prompt(prompt),
      m_options(new BookOptionsBar(SelectedName(subject))) {
    setWindowTitle(QStringLiteral("导出 PDF - %1").arg(BookNameOf(subject.genealogyName)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("导出(&E)…"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_options);
    layout->addWidget(buttons);
    // accept is virtual, so this reaches the override below although it names QDialog's.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void BookExportDialog::accept() {
    const std::optional<QString> written =
        ExportBookPdf(m_subject, m_options->Choice(), m_prompt, this, m_exportFolder);
    // Cancelled or failed: the dialog stays open with its choices kept, ready for another try.
    if (!written)
        return;
    m_writtenPath = *written;
    QDialog::accept();
}
