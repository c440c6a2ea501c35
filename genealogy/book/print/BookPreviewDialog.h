#pragma once

#include "BookSubject.h"

#include <QDialog>
#include <QPrinter>

class BookOptionsBar;
class BookPreviewBar;
class Prompt;
class QLabel;
class QPrintPreviewWidget;

// The print preview of a genealogy's book (Ctrl+P, 文件 → 打印): the form,
// the scope, the sections, the paper and the daughters above the pages as
// they will print, with their zoom and the page shown, and 打印…, 导出
// PDF… (of the book chosen here) and 关闭 below.  Every change of a choice lays the book out
// again; long work shows its progress and can be cancelled.  When no page
// can be shown, the reason stands in the pages' place.
class BookPreviewDialog : public QDialog {
    Q_OBJECT

public:
    // `subject`'s model and connection must outlive the dialog.
    BookPreviewDialog(const BookSubject& subject, Prompt& prompt, QWidget* parent = nullptr);

    // Prints the chosen book on `printer` as it is set up; failures are told.
    void PrintOn(QPrinter& printer);

    [[nodiscard]] BookOptionsBar* Options() const { return m_options; }
    [[nodiscard]] QPrintPreviewWidget* Preview() const { return m_preview; }
    // Why there are no pages, empty while the pages are shown.
    [[nodiscard]] QString WhyEmpty() const;

private:
    void OnPrint();
    void OnExport();
    void PaintPreview(QPrinter* printer);
    // Shows `reason` instead of the pages, or the pages when it is empty.
    void ShowWhyEmpty(const QString& reason);
    // As high as the screen lets it be, up to a page's shape.
    void FitToScreen();

    BookSubject m_subject;
    Prompt& m_prompt;
    BookOptionsBar* m_options;
    QPrinter m_printer;
    QPrintPreviewWidget* m_preview;
    BookPreviewBar* m_previewBar;
    QLabel* m_whyEmpty;
};
