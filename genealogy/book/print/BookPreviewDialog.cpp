#include "BookPreviewDialog.h"

#include "BookExport.h"
#include "BookJob.h"
#include "BookOptionsBar.h"
#include "BookPreviewBar.h"
#include "Prompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr QSize kPreferredSize(760, 900);

const QString& MissingFaceReason() {
    static const QString reason =
        QStringLiteral("没有可预览的页面：书页所用的字体 %1 没有安装。\n"
                       "请安装 Debian 软件包 fonts-noto-cjk（sudo apt-get install "
                       "fonts-noto-cjk），然后重新打开打印预览。")
            .arg(QString::fromLatin1(BookFace::kFamily));
    return reason;
}

} // namespace

BookPreviewDialog::BookPreviewDialog(const BookSubject& subject, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_subject(subject), m_prompt(prompt),
      m_options(new BookOptionsBar(SelectedName(subject))), m_printer(QPrinter::HighResolution),
      m_preview(new QPrintPreviewWidget(&m_printer)), m_previewBar(new BookPreviewBar(m_preview)),
      m_whyEmpty(new QLabel) {
    setWindowTitle(QStringLiteral("打印预览 - %1").arg(BookNameOf(subject.genealogyName)));
    m_preview->setObjectName(QStringLiteral("bookPreview"));
    m_whyEmpty->setObjectName(QStringLiteral("bookPreviewWhyEmpty"));
    m_whyEmpty->setAlignment(Qt::AlignCenter);
    m_whyEmpty->setWordWrap(true);
    m_whyEmpty->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_whyEmpty->hide();
    auto* buttons = new QDialogButtonBox;
    QPushButton* print =
        buttons->addButton(QStringLiteral("打印(&P)…"), QDialogButtonBox::ActionRole);
    QPushButton* pdf =
        buttons->addButton(QStringLiteral("导出 PDF(&E)…"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    // Enter in 转到 goes to the page; no button of the dialog takes it.
    for (QAbstractButton* button : buttons->buttons())
        qobject_cast<QPushButton*>(button)->setAutoDefault(false);
    print->setObjectName(QStringLiteral("bookPrint"));
    pdf->setObjectName(QStringLiteral("bookExport"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_options);
    layout->addWidget(m_previewBar);
    // The preview lays the book out when it is first shown.
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_whyEmpty, 1);
    layout->addWidget(buttons);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            &BookPreviewDialog::PaintPreview);
    connect(m_options, &BookOptionsBar::Changed, m_preview, &QPrintPreviewWidget::updatePreview);
    connect(print, &QPushButton::clicked, this, &BookPreviewDialog::OnPrint);
    connect(pdf, &QPushButton::clicked, this, &BookPreviewDialog::OnExport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    FitToScreen();
}

QString BookPreviewDialog::WhyEmpty() const {
    return m_preview->isHidden() ? m_whyEmpty->text() : QString();
}

void BookPreviewDialog::PaintPreview(QPrinter* printer) {
    BookJob job(m_subject, m_options->Choice());
    if (!job.IsReady()) {
        ShowWhyEmpty(QStringLiteral("所选的人已不在族谱中，无法预览其一支。"));
        return;
    }
    // A cancelled preview shows the pages made so far.
    const bool noFace = job.PaintOn(*printer, this) == BookPainter::Outcome::NoFace;
    ShowWhyEmpty(noFace ? MissingFaceReason() : QString());
}

void BookPreviewDialog::ShowWhyEmpty(const QString& reason) {
    m_whyEmpty->setText(reason);
    // The preview asks for its first pages while it is being shown, and
    // would show itself after this: the change waits for that to end.
    QMetaObject::invokeMethod(
        this,
        [this, shown = reason.isEmpty()] {
            m_whyEmpty->setHidden(shown);
            m_preview->setHidden(!shown);
            m_previewBar->setEnabled(shown);
        },
        Qt::QueuedConnection);
}

void BookPreviewDialog::FitToScreen() {
    const QScreen* shown = screen();
    if (!shown) {
        resize(kPreferredSize);
        return;
    }
    // The frame the window manager adds is not known before the window is
    // shown; a tenth of the screen leaves room for it and for a panel.
    const QRect available = shown->availableGeometry();
    const QSize room(available.width() * 9 / 10, available.height() * 9 / 10);
    resize(kPreferredSize.boundedTo(room).expandedTo(minimumSizeHint()));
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
