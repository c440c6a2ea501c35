/*
 * Puts the tree view and the information panel side by side over one document, and routes the
 * button, the shortcuts and the timer to that document. The view reaches the panel through a
 * pointer tied in the constructor and untied in the destructor. Closing saves first and asks only
 * about what is still unsaved.
 */
#include "KeldoWindow.h"

#include "KeldoDoc.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

CKeldoWindow::CKeldoWindow(CKeldoDoc* document, QWidget* parent)
    : QWidget(parent), m_pDoc(document), m_pView(new CKeldoView(document)),
      m_pInfoView(new CPellumView(document->GetPrompt())) {
    auto* splitter = new QSplitter(this);
    // Both widgets were made without a parent; the splitter adopts them and deletes them with
    // itself.
    splitter->addWidget(m_pView);
    splitter->addWidget(m_pInfoView);
    splitter->setStretchFactor(0, 1);
    m_pView->SetInfoView(m_pInfoView);
    auto* toolBar = new QToolBar(this);
    QAction* manager = toolBar->addAction(QStringLiteral("M"));
    manager->setToolTip(QStringLiteral("族谱管理"));
    manager->setStatusTip(QStringLiteral("族谱管理"));
    connect(manager, &QAction::triggered, this, [this] { m_pDoc->OnGenealogyManager(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);

    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this), &QShortcut::activated, this,
            [this] { m_pDoc->OnFileOpen(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            [this] { m_pDoc->OnFileSave(); });
    m_saveTimer.setInterval(kSavePeriodMs);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { m_pDoc->SaveTreeFile(); });
    m_saveTimer.start();
    document->SetMainWindow(this);
    setWindowTitle(QStringLiteral("Morva族谱 - 未加载文件，请点击工具栏'M'按钮加载！"));
    resize(960, 640);
}

CKeldoWindow::~CKeldoWindow() {
    m_pView->SetInfoView(nullptr); // the panel may go first
    // Another window may have registered since; its pointer must stay.
    if (m_pDoc->MainWindow() == this)
        m_pDoc->SetMainWindow(nullptr);
}

void CKeldoWindow::closeEvent(QCloseEvent* event) {
    m_pDoc->SaveTreeFile();
    m_pInfoView->SavePerson(m_pView->m_treeCtrl.GetSelectedPersonId());
    // After a cancel the window stays open and the periodic save goes on, as the timer stops only
    // past this point.
    if (!m_pDoc->SaveModified()) {
        event->ignore();
        return;
    }
    m_saveTimer.stop();
    event->accept();
}
