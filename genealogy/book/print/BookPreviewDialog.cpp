/*
 * Previews the chosen book and sends it to a printer or a PDF. A changed option makes the preview
 * widget ask for its pages again, and PaintPreview answers by building a fresh BookJob from the
 * current choices; printing does the same, so no layout is kept between runs. The preview and the
 * print dialog share m_printer.
 */
#include "BookPreviewDialog.h"

#include "BookExport.h"
#include "BookJob.h"
#include "BookOptionsBar.h"
#include "Prompt.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The preview is given the address of m_printer, which is declared before m_preview in the class
// and therefore already constructed here.
BookPreviewDialog::BookPreviewDialog(const BookSubject& subject, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_subject(subject), m_prompt(prompt),
      m_options(new BookOptionsBar(SelectedName(subject))), m_printer(QPrinter::HighResolution),
      m_preview(new QPrintPreviewWidget(&m_printer)) {
    setWindowTitle(QStringLiteral("打印预览 - %1").arg(BookNameOf(subject.genealogyName)));
    m_preview->setObjectName(QStringLiteral("bookPreview"));
    auto* buttons = new QDialogButtonBox;
    QPushButton* print =
        buttons->addButton(QStringLiteral("打印(&P)…"), QDialogButtonBox::ActionRole);
    QPushButton* pdf =
        buttons->addButton(QStringLiteral("导出 PDF(&E)…"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    print->setObjectName(QStringLiteral("bookPrint"));
    pdf->setObjectName(QStringLiteral("bookExport"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_options);
    layout->addWidget(m_preview, 1);
    layout->addWidget(buttons);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            &BookPreviewDialog::PaintPreview);
    // Only asks for a repaint; the new choices are read when paintRequested comes back to
    // PaintPreview.
    connect(m_options, &BookOptionsBar::Changed, m_preview, &QPrintPreviewWidget::updatePreview);
    connect(print, &QPushButton::clicked, this, &BookPreviewDialog::OnPrint);
    connect(pdf, &QPushButton::clicked, this, &BookPreviewDialog::OnExport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(760, 900);
}

// When the branch's person is gone nothing is drawn and no message appears; PrintOn is where that
// gets told.
void BookPreviewDialog::PaintPreview(QPrinter* printer) {
    BookJob job(m_subject, m_options->Choice());
    // A cancelled preview shows the pages made so far.
    if (job.IsReady())
        job.PaintOn(*printer, this);
}

void BookPreviewDialog::PrintOn(QPrinter& printer) {
    BookJob job(m_subject, m_options->Choice());
    if (!job.IsReady()) {
        m_prompt.Tell(QStringLiteral("所选的人已不在族谱中，无法打印其一支。"));
        return;
    }
    // Printing to a file is the PDF export: Qt's own PDF printer would map
    // some characters of the text back to look-alike radicals.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // The returned bool is not needed, since the dialog stays open either way and any failure
        // has been told.
        TellPdfOutcome(m_prompt, job.WritePdf(printer.outputFileName(), this),
                       printer.outputFileName());
        return;
    }
    // Done and Cancelled end silently; CannotPaint falls out to the message below.
    switch (job.PaintOn(printer, this)) {
    case BookPainter::Outcome::Done:
    case BookPainter::Outcome::Cancelled: return;
    case BookPainter::Outcome::NoFace:
        m_prompt.Tell(QStringLiteral("未安装书页所用的字体 %1（fonts-noto-cjk），无法打印。")
                          .arg(QString::fromLatin1(BookFace::kFamily)));
        return;
    case BookPainter::Outcome::CannotPaint: break;
    }
    m_prompt.Tell(QStringLiteral("打印机无法开始打印。"));
}

void BookPreviewDialog::OnPrint() {
    // Changes m_printer itself, so the settings picked remain for the next print.
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintOn(m_printer);
}

void BookPreviewDialog::OnExport() {
    ExportBookPdf(m_subject, m_options->Choice(), m_prompt, this);
}
