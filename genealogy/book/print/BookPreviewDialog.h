#pragma once

#include "BookSubject.h"

#include <QDialog>
#include <QPrinter>

class BookOptionsBar;
class Prompt;
class QPrintPreviewWidget;

// The print preview of a genealogy's book (Ctrl+P, 文件 → 打印): the form,
// the scope and the paper above the pages as they will print, and 打印…,
// 导出 PDF… and 关闭 below.  Every change of a choice lays the book out
// again; long work shows its progress and can be cancelled.
class BookPreviewDialog : public QDialog {
    Q_OBJECT

public:
    // `subject`'s model and connection must outlive the dialog.
    BookPreviewDialog(const BookSubject& subject, Prompt& prompt, QWidget* parent = nullptr);

    // Prints the chosen book on `printer` as it is set up; failures are told.
    void PrintOn(QPrinter& printer);

    [[nodiscard]] BookOptionsBar* Options() const { return m_options; }
    [[nodiscard]] QPrintPreviewWidget* Preview() const { return m_preview; }

private:
    void OnPrint();
    void OnExport();
    void PaintPreview(QPrinter* printer);

    BookSubject m_subject;
    Prompt& m_prompt;
    BookOptionsBar* m_options;
    QPrinter m_printer;
    QPrintPreviewWidget* m_preview;
};
