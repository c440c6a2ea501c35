/*
 * Shows the built-in Markdown guide in a read-only browser above a single close button; the text
 * is loaded once, in the constructor.
 */
#include "GuideDlg.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

CGuideDlg::CGuideDlg(QWidget* parent) : QDialog(parent), m_pBrowser(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("使用说明"));
    m_pBrowser->setOpenExternalLinks(true);
    m_pBrowser->setMarkdown(GuideText());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    // Close has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pBrowser);
    layout->addWidget(buttons);
    resize(720, 640);
}

QString CGuideDlg::GuideText() {
    QFile file(QStringLiteral(":/keldo/guide.md"));
    // A guide that cannot be opened gives an empty string, and the window comes up blank.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
