#pragma once

#include "BookSubject.h"

#include <QDialog>

class BookOptionsBar;
class Prompt;

// 文件 → 导出 PDF: the form, the scope and the paper, then 导出… asks where
// to save and writes the book there (ExportBookPdf).
class BookExportDialog : public QDialog {
    Q_OBJECT

public:
    // `subject`'s model and connection must outlive the dialog.
    BookExportDialog(const BookSubject& subject, Prompt& prompt, QWidget* parent = nullptr);

    [[nodiscard]] BookOptionsBar* Options() const { return m_options; }
    // The folder the file dialog starts in, with the genealogy's name.
    void SetExportFolder(const QString& folder) { m_exportFolder = folder; }
    // The file written; empty until one is.
    [[nodiscard]] const QString& WrittenPath() const { return m_writtenPath; }

    // Exports with the choices made; the dialog closes when the file is written.
    void accept() override;

private:
    BookSubject m_subject;
    Prompt& m_prompt;
    BookOptionsBar* m_options;
    QString m_exportFolder;
    QString m_writtenPath;
};
