/*
 * Lays out the page shown while no genealogy is open and carries out its two choices.
 * OnNewGenealogy creates a genealogy from the typed name, and OnOpenExample creates the example if
 * its file is missing. Both end in OpenAsDefault, which opens the file through the document and
 * records it in the configuration. Failures are told through the document's prompt, and the page
 * then stays as it is.
 */
#include "StartPage.h"

#include "AddGenealogy.h"
#include "CodePage.h"
#include "ExampleClan.h"
#include "GenealogyCreation.h"
#include "GenealogyCreationMessage.h"
#include "KeldoDoc.h"
#include "TreeItemList.h"
#include "Workspace.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

CStartPage::CStartPage(CKeldoDoc* document, QWidget* parent)
    : QWidget(parent), m_pDoc(document), m_pNameEdit(new QLineEdit(this)),
      m_pNew(new QPushButton(QStringLiteral("新建并打开"), this)),
      m_pExample(
          new QPushButton(QStringLiteral("打开示例族谱“%1”").arg(ExampleGenealogyName()), this)),
      m_pMoreButtons(new QVBoxLayout), m_strExampleFolder(ExampleClanFolder(GetProgramDir())) {
    setObjectName(QStringLiteral("StartPage"));
    auto* title = new QLabel(QStringLiteral("欢迎使用 Morva族谱"), this);
    QFont titleFont = title->font();
    // Relative to the desktop's font: 10 points become 16.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* newBox = new QGroupBox(QStringLiteral("新建一个族谱"), this);
    m_pNameEdit->setPlaceholderText(QStringLiteral("族谱名称，例如：张氏"));
    auto* newRow = new QHBoxLayout;
    newRow->addWidget(m_pNameEdit, 1);
    newRow->addWidget(m_pNew);
    auto* newLayout = new QVBoxLayout(newBox);
    newLayout->addLayout(newRow);
    newLayout->addWidget(WrappedLabel(
        QStringLiteral("打开后按 Enter 添加始祖，再按 Enter 添加子女、按空格键添加兄弟。"),
        newBox));

    auto* exampleBox = new QGroupBox(QStringLiteral("先看看示例"), this);
    auto* exampleLayout = new QVBoxLayout(exampleBox);
    exampleLayout->addWidget(WrappedLabel(
        QStringLiteral("虚构的林氏家族，六代 31 人，其中五人有生卒、配偶和生平。"), exampleBox));
    exampleLayout->addWidget(m_pExample, 0, Qt::AlignLeft);

    auto* column = new QVBoxLayout;
    column->addWidget(title);
    column->addWidget(WrappedLabel(QStringLiteral("还没有打开族谱。族谱保存在 %1 中。")
                                       .arg(QDir::toNativeSeparators(DataFolder(GetAppDir()))),
                                   this));
    column->addWidget(newBox);
    column->addWidget(exampleBox);
    column->addLayout(m_pMoreButtons);
    column->addStretch(1);
    auto* outer = new QHBoxLayout(this);
    outer->addStretch(1);
    // Stretches of 1, 4 and 1 give the column about four sixths of the width, 600 of 900 pixels,
    // and keep it centred.
    outer->addLayout(column, 4);
    outer->addStretch(1);

    m_pNew->setDefault(true);
    // Giving the page the focus puts the cursor in the name field.
    setFocusProxy(m_pNameEdit);
    connect(m_pNew, &QPushButton::clicked, this, &CStartPage::OnNewGenealogy);
    connect(m_pNameEdit, &QLineEdit::returnPressed, this, &CStartPage::OnNewGenealogy);
    connect(m_pExample, &QPushButton::clicked, this, &CStartPage::OnOpenExample);
}

void CStartPage::AddActionButton(QAction* action) {
    // Drops the shortcut column after the tab: "打开\tCtrl+O" would become "打开". The text is copied
    // once, so later changes to the action's text do not reach the button.
    auto* button = new QPushButton(action->text().section(QLatin1Char('\t'), 0, 0), this);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    m_pMoreButtons->addWidget(button, 0, Qt::AlignLeft);
}

void CStartPage::OnNewGenealogy() {
    const CodePageText name = codepage::Encode(m_pNameEdit->text().trimmed());
    // The listed names are encoded as the new name is, so CreateGenealogy gets both in the same
    // form.
    QList<CodePageText> listed;
    for (const QString& path : m_pDoc->m_treeFiles)
        listed.append(codepage::Encode(FileTitleOf(path)));
    std::ignore = QDir().mkpath(DataFolder(GetAppDir())); // else the creation tells
    // The empty item list starts the genealogy without any person; the hint on the page tells how
    // to add the first.
    const GenealogyCreation creation = CreateGenealogy(GetAppDir(), name, TreeItemList(), listed);
    if (!creation.ok()) {
        // The typed name stays in the field, so it can be corrected and tried again.
        m_pDoc->GetPrompt().Tell(GenealogyCreationMessage(creation));
        return;
    }
    m_pNameEdit->clear();
    OpenAsDefault(creation.treePath);
}

void CStartPage::OnOpenExample() {
    const QString name = ExampleGenealogyName();
    const QString treePath = TreeFilePathOf(GetAppDir(), codepage::Encode(name));
    // An example made earlier is opened as it is, which keeps the changes made in it. Only a
    // missing file is built from the example folder.
    if (!QFile::exists(treePath)) {
        GenealogySources sources{GetAppDir(), name,
                                 m_strExampleFolder + QStringLiteral("/tree.idt"),
                                 m_strExampleFolder + QStringLiteral("/details.tsv")};
        sources.treeInUtf8 = true;
        const QString error = AddGenealogy(sources);
        if (!error.isEmpty()) {
            m_pDoc->GetPrompt().Tell(QStringLiteral("无法创建示例族谱：%1").arg(error));
            return;
        }
    }
    OpenAsDefault(treePath);
}

// The order matters: the path is set before OpenGenealogy uses the document, and the default name
// and auto-load flag are set before the configuration is written, so that the next start finds
// them. The name is stored encoded and without its folder, as FileTitleOf gives it.
void CStartPage::OpenAsDefault(const QString& treePath) {
    m_pDoc->ListTreeFiles();
    m_pDoc->m_strDefaultName = codepage::Encode(FileTitleOf(treePath));
    m_pDoc->m_bAutoLoad = 1;
    m_pDoc->SetTreePath(treePath);
    m_pDoc->OpenGenealogy();
    m_pDoc->WriteConfigOrTell();
}
