/*
 * Shows where the last export went and opens that folder on a click. ShowWritten stores the folder
 * that OpenFolder reads later, and each new export replaces both the text and the folder.
 */
#include "ExportNotice.h"

#include "LinkTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

ExportNotice::ExportNotice(Prompt& prompt, QWidget* parent)
    : QWidget(parent), m_prompt(prompt), m_pText(new QLabel(this)),
      m_pOpen(new QPushButton(QStringLiteral("打开所在文件夹"), this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pText);
    layout->addWidget(m_pOpen);
    m_pOpen->setAutoDefault(false);
    m_pOpen->setFocusPolicy(Qt::NoFocus); // the keys stay where the user works
    connect(m_pOpen, &QPushButton::clicked, this, &ExportNotice::OpenFolder);
    hide();
}

void ExportNotice::ShowWritten(const QString& path) {
    m_folder = QFileInfo(path).absolutePath();
    // Only the text shown uses the platform's separators; m_folder keeps Qt's forward slashes,
    // which OpenFolder turns into a file URL.
    m_pText->setText(QStringLiteral("已导出到 %1").arg(QDir::toNativeSeparators(path)));
    show();
}

QString ExportNotice::Text() const {
    return m_pText->text();
}

void ExportNotice::OpenFolder() {
    const int result = OpenTarget(QUrl::fromLocalFile(m_folder).toString());
    if (result <= 32) // above 32: opened
        ShowOpenError(m_prompt, result);
}
