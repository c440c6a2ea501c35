#include "MainFrame.h"

#include "BiSplitterWnd.h"
#include "DataCheck.h"
#include "DateCheckDlg.h"
#include "ExportNotice.h"
#include "FindPersonDlg.h"
#include "GenealogyManagerDlg.h"
#include "KeldoDoc.h"
#include "KeldoView.h"
#include "MainStatusBar.h"
#include "ModalDialogs.h"
#include "PellumView.h"
#include "ProgramIcon.h"
#include "StartPage.h"
#include "ToolBarIcons.h"
#include "Workspace.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QResizeEvent>
#include <QTextEdit>
#include <QToolBar>
#include <QUndoStack>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const QString kNoGenealogyTitle =
    QStringLiteral("Morva族谱 - 未加载文件，请点击工具栏'M'按钮加载！");
constexpr quint32 kSplitterStyle = BSS_SIDEBYSIDE | BSS_KEEPFIRST | BSS_3D;
constexpr int kSplitterId = 0xE900; // the first pane's id of a frame
// A thin border and caption frame, a small caption, flat buttons; the
// panel's pane has the large collapse button on the bar too.
constexpr quint32 kTreePaneStyle = 0x01 | 0x04 | BPS_SMALLCAPTION | BPS_BTN_FLAT;
constexpr quint32 kInfoPaneStyle = kTreePaneStyle | BPS_BARBUTTON;
constexpr int kTreePaneId = 2;
constexpr int kInfoPaneId = 3;
constexpr int kBarWidth = 10;
constexpr int kInitialSplitPos = 685;
constexpr int kInfoPaneWidth = 400; // what the right pane keeps when the window resizes
// Below this the tree's pane takes its room back from the panel, so a
// small window still shows both.
constexpr int kTreePaneMinimum = 200;
constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 360;

int SplitPosFor(int width) {
    return std::max(width - kInfoPaneWidth, std::min(kTreePaneMinimum, width / 2));
}

// A toolbar button: its picture, its status text and its tooltip (UTF-8).
struct ToolButton {
    int command;
    // A function instead of a QIcon, because this table is set up before main, when no application
    // object exists for pictures to be made with. CreateToolBar calls it.
    QIcon (*icon)();
    const char* statusText;
    const char* toolTip;
    bool separatorAfter;
};

// The order here is the order on the toolbar. An id must appear once, since AddCommand keeps one
// action for an id.
const ToolButton kToolButtons[] = {
    {CMainFrame::ID_GENEALOGY_MANAGER, toolbaricons::GenealogyManager, "族谱管理", "族谱管理",
     true},
    {CMainFrame::ID_TOOLS_YEAR_CONVERTER, toolbaricons::YearConverter, "Tellyr", "Tellyr", true},
    {CMainFrame::ID_EDIT_ALLOW_MOVE, toolbaricons::AllowMove, "允许拖动结点", "允许拖动结点", true},
    {CMainFrame::ID_EDIT_UNDO, toolbaricons::Undo, "撤销上一步修改", "撤销 (Ctrl+Z)", false},
    {CMainFrame::ID_EDIT_REDO, toolbaricons::Redo, "恢复撤销的修改", "重做 (Ctrl+Y)", true},
    {CMainFrame::ID_TOOLS_FIND, toolbaricons::Find, "查找", "查找", false},
    {CMainFrame::ID_APP_ABOUT, toolbaricons::About, "显示程序信息、版本号和版权", "关于", false},
};

} // namespace

CMainFrame::CMainFrame(CKeldoDoc* document, QWidget* parent)
    : QMainWindow(parent), m_pDoc(document),
      m_strConverterPath(ConvertProgramPath(GetProgramDir())) {
    resize(960, 640);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
}

CMainFrame::~CMainFrame() {
    if (CKeldoView* treeView = FindTreeView())
        treeView->SetInfoView(nullptr); // the panel may go first
    if (m_hearsTitles) {
        m_pDoc->SetTitleListener({});
        m_pDoc->SetSaveListener({});
    }
}

bool CMainFrame::LoadFrame() {
    m_pDoc->SetTitleListener([this](const QString& title) {
        setWindowTitle(title.isEmpty() ? kNoGenealogyTitle : title);
        UpdateCommandStates(); // a genealogy opens
    });
    m_hearsTitles = true;
    OnCreate();
    m_pDoc->SetSaveListener(
        [this](const QString& cause) { m_wndStatusBar->ShowSaveFailure(cause); });
    return OnCreateClient();
}

void CMainFrame::OnCreate() {
    setWindowIcon(ProgramIcon());
    CreateToolBar();
    CreateAccelerators();
    CreateMenuBar();
    m_wndStatusBar = new CMainStatusBar(this);
    setStatusBar(m_wndStatusBar);
    m_pExportNotice = new ExportNotice(m_pDoc->GetPrompt(), m_wndStatusBar);
    m_wndStatusBar->addWidget(m_pExportNotice);
    m_saveTimer.setProperty("timerId", TIMER_SAVE_TREE);
    m_saveTimer.setInterval(kSavePeriodMs);
    // Queued: a timer does not fire again while its own handler runs, and
    // the message of a failed save, up inside it, would stop every retry.
    connect(&m_saveTimer, &QTimer::timeout, this, &CMainFrame::OnTimer, Qt::QueuedConnection);
    m_saveTimer.start();
    setWindowTitle(kNoGenealogyTitle);
    qApp->installEventFilter(this); // to keep the Edit keys from the panel's fields
}

bool CMainFrame::OnCreateClient() {
    auto* splitter = new CBiSplitterWnd;
    if (!splitter->Create(this, kSplitterStyle, kSplitterId)) {
        delete splitter;
        return false;
    }
    auto* treeView = new CKeldoView(m_pDoc);
    auto* infoView = new CPellumView(&m_pDoc->GetPrompt());
    if (!splitter->SetPane(0, kTreePaneStyle, QStringLiteral("世系图"),
                           splitter->CreatePaneView(treeView, kTreePaneId)) ||
        !splitter->SetPane(1, kInfoPaneStyle, QStringLiteral("基本信息"),
                           splitter->CreatePaneView(infoView, kInfoPaneId))) {
        delete splitter;
        return false;
    }
    splitter->SetBarWidth(kBarWidth);
    splitter->SetSplitPos(kInitialSplitPos);
    splitter->SetButtonCursor(Qt::PointingHandCursor);
    treeView->SetInfoView(infoView);
    connect(&treeView->TreeCtrl(), &CFamilyTreeCtrl::FindCommandPosted, this,
            &CMainFrame::OnToolsFind, Qt::QueuedConnection);
    // Where the user looks while dragging, beside the cursor: what the drop does.
    connect(&treeView->TreeCtrl(), &CFamilyTreeCtrl::DropHintChanged, this,
            [this](const QString& hint) {
                if (hint.isEmpty())
                    statusBar()->clearMessage();
                else
                    statusBar()->showMessage(hint);
            });
    setCentralWidget(splitter);
    m_wndSplitter = splitter;
    CreateStartPage();
    ConnectCommandStates();
    return true;
}

void CMainFrame::InitialUpdateFrame() {
    CKeldoView* treeView = FindTreeView();
    CPellumView* infoView = FindInfoView();
    if (!treeView || !infoView)
        return;
    treeView->OnInitialUpdate();
    infoView->OnInitialUpdate(this, &m_pDoc->Database(), &treeView->TreeCtrl());
    infoView->SetHistory(&m_pDoc->UndoHistory());
    infoView->SetGenealogy(&m_pDoc->GetGenealogy());
    ReadPanelDates();
    treeView->setFocus(); // the tree view is the active view when the window opens
}

void CMainFrame::ReadPanelDates() {
    CKeldoView* treeView = FindTreeView();
    CPellumView* infoView = FindInfoView();
    if (!treeView || !infoView)
        return;
    infoView->SetRecordDates(m_pDoc->Dates(),
                             [genealogy = &m_pDoc->GetGenealogy(),
                              tree = &treeView->TreeCtrl()](const CodePageText& typed) {
                                 return genealogy->ReadDateOf(tree->SelectedNode(), typed);
                             });
}

void CMainFrame::CreateToolBar() {
    m_wndToolBar = new QToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("IDR_MAINFRAME"));
    m_wndToolBar->setIconSize(toolbaricons::kButtonImageSize);
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    for (const ToolButton& button : kToolButtons) {
        // Made without keys; CreateAccelerators adds those of Undo and Redo later.
        QAction* action = AddCommand(button.command, {});
        action->setIcon(button.icon());
        action->setText(QString::fromUtf8(button.toolTip));
        // Set explicitly, because CreateMenuBar later replaces the action's text with the menu
        // wording, and a tooltip left unset would follow that text.
        action->setToolTip(action->text());
        action->setStatusTip(QString::fromUtf8(button.statusText));
        m_wndToolBar->addAction(action);
        if (button.separatorAfter)
            m_wndToolBar->addSeparator();
    }
    CommandAction(ID_EDIT_ALLOW_MOVE)->setCheckable(true);
    connect(CommandAction(ID_GENEALOGY_MANAGER), &QAction::triggered, this,
            &CMainFrame::OnGenealogyManager);
    connect(CommandAction(ID_TOOLS_YEAR_CONVERTER), &QAction::triggered, this,
            &CMainFrame::OnToolsYearConverter);
    connect(CommandAction(ID_EDIT_ALLOW_MOVE), &QAction::triggered, this,
            &CMainFrame::OnEditAllowMove);
    connect(CommandAction(ID_TOOLS_FIND), &QAction::triggered, this, &CMainFrame::OnToolsFind);
    // This command has no toolbar button, so its action is made here and appears in the Tools
    // menu.
    connect(AddCommand(ID_TOOLS_CHECK_DATES, {}), &QAction::triggered, this,
            &CMainFrame::OnToolsCheckDates);
    connect(CommandAction(ID_EDIT_UNDO), &QAction::triggered, this, &CMainFrame::OnEditUndo);
    connect(CommandAction(ID_EDIT_REDO), &QAction::triggered, this, &CMainFrame::OnEditRedo);
    QUndoStack& history = m_pDoc->UndoHistory().Stack();
    // The stack's signals report changes only, so the enabled state at the start is read from the
    // stack after the loop. The stack may already hold steps when the window is built.
    for (const auto& [id, can] : {std::pair{ID_EDIT_UNDO, &QUndoStack::canUndoChanged},
                                  std::pair{ID_EDIT_REDO, &QUndoStack::canRedoChanged}}) {
        QAction* action = CommandAction(id);
        connect(&history, can, action, &QAction::setEnabled);
    }
    CommandAction(ID_EDIT_UNDO)->setEnabled(history.canUndo());
    CommandAction(ID_EDIT_REDO)->setEnabled(history.canRedo());
    connect(CommandAction(ID_APP_ABOUT), &QAction::triggered, this, &CMainFrame::AppAboutCommand);
}

void CMainFrame::CreateAccelerators() {
    using QKS = QKeySequence;
    connect(AddCommand(ID_FILE_NEW, {QKS(Qt::CTRL | Qt::Key_N)}), &QAction::triggered, this,
            &CMainFrame::FileNewCommand);
    connect(AddCommand(ID_FILE_OPEN, {QKS(Qt::CTRL | Qt::Key_O)}), &QAction::triggered, this,
            [this] {
                CommitLabelEdit();
                m_pDoc->OnFileOpen();
            });
    connect(AddCommand(ID_FILE_SAVE, {QKS(Qt::CTRL | Qt::Key_S)}), &QAction::triggered, this,
            [this] {
                CommitLabelEdit();
                m_pDoc->OnFileSave();
            });
    connect(AddCommand(ID_FILE_SAVE_AS, {QKS(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}),
            &QAction::triggered, this, [this] {
                CommitLabelEdit();
                m_pDoc->OnFileSaveAs();
            });
    connect(AddCommand(ID_APP_EXIT, {QKS(Qt::CTRL | Qt::Key_Q)}), &QAction::triggered, this,
            &QWidget::close);
    connect(AddCommand(ID_HELP_INDEX, {QKS(Qt::Key_F1)}), &QAction::triggered, this,
            &CMainFrame::OnHelpIndex);
    connect(AddCommand(ID_EDIT_CUT, {QKS(Qt::CTRL | Qt::Key_X), QKS(Qt::SHIFT | Qt::Key_Delete)}),
            &QAction::triggered, this, &CMainFrame::OnEditCut);
    // Ctrl+Insert and Shift+Insert are the tree's whole-text commands: one
    // key, one meaning wherever the focus is.
    connect(AddCommand(ID_EDIT_COPY, {QKS(Qt::CTRL | Qt::Key_C)}), &QAction::triggered, this,
            &CMainFrame::OnEditCopy);
    CommandAction(ID_EDIT_UNDO)
        ->setShortcuts({QKS(Qt::CTRL | Qt::Key_Z), QKS(Qt::ALT | Qt::Key_Backspace)});
    CommandAction(ID_EDIT_REDO)
        ->setShortcuts({QKS(Qt::CTRL | Qt::Key_Y), QKS(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(AddCommand(ID_EDIT_PASTE, {QKS(Qt::CTRL | Qt::Key_V)}), &QAction::triggered, this,
            &CMainFrame::OnEditPaste);
    connect(AddCommand(ID_FILE_PRINT, {QKS(Qt::CTRL | Qt::Key_P)}), &QAction::triggered, this,
            &CMainFrame::OnFilePrint);
    for (const auto& [id, command] :
         {std::pair{ID_FILE_EXPORT_PDF, &CMainFrame::OnFileExportPdf},
          std::pair{ID_FILE_EXPORT_GEDCOM, &CMainFrame::OnFileExportGedcom},
          std::pair{ID_FILE_EXPORT_TABLE, &CMainFrame::OnFileExportTable},
          std::pair{ID_FILE_IMPORT_GEDCOM, &CMainFrame::OnFileImportGedcom}})
        connect(AddCommand(id, {}), &QAction::triggered, this, command);
    // The window takes these keys so that no field acts on them, and does
    // nothing with them.
    AddCommand(ID_NEXT_PANE, {QKS(Qt::Key_F6)});
    AddCommand(ID_PREV_PANE, {QKS(Qt::SHIFT | Qt::Key_F6)});
}

// The frame owns the action. Call this once for an id: a second call would replace the map entry
// while the first action stayed in the window with its keys.
QAction* CMainFrame::AddCommand(int id, const QList<QKeySequence>& keys) {
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    addAction(action); // the keys work wherever the focus is in the window
    m_commands[id] = action;
    return action;
}

// Many callers use the result without a check, so an id they pass must have gone through
// AddCommand first.
QAction* CMainFrame::CommandAction(int id) const {
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second;
}

CKeldoView* CMainFrame::FindTreeView() const {
    return findChild<CKeldoView*>();
}

// Searches the window's children at any depth, so it finds the panel only once the panel sits
// inside this window.
CPellumView* CMainFrame::FindInfoView() const {
    return findChild<CPellumView*>();
}

void CMainFrame::OnEditCopy() {
    if (CKeldoView* treeView = FindTreeView())
        treeView->TreeCtrl().CopySubtree();
}

void CMainFrame::OnEditCut() {
    if (CKeldoView* treeView = FindTreeView())
        treeView->TreeCtrl().CutSubtree();
}

void CMainFrame::OnEditPaste() {
    if (CKeldoView* treeView = FindTreeView())
        treeView->TreeCtrl().PasteUnder(treeView->TreeCtrl().GetSelectedItem());
}

void CMainFrame::OnEditAllowMove() {
    // m_bMoveNodes is the value that counts. The action, being checkable, has already flipped its
    // own mark when triggered, and setChecked below brings it in line with the flag without
    // triggering again.
    m_bMoveNodes = !m_bMoveNodes;
    if (CKeldoView* treeView = FindTreeView())
        treeView->TreeCtrl().SetAllowMove(m_bMoveNodes);
    CommandAction(ID_EDIT_ALLOW_MOVE)->setChecked(m_bMoveNodes);
}

void CMainFrame::OnEditUndo() {
    if (CKeldoView* treeView = FindTreeView())
        treeView->Undo();
}

void CMainFrame::OnEditRedo() {
    if (CKeldoView* treeView = FindTreeView())
        treeView->Redo();
}

void CMainFrame::OnGenealogyManager() {
    CommitLabelEdit(); // the manager may save the tree and open another
    CGenealogyManagerDlg dialog(m_pDoc, this);
    ModalDialogs::Run(dialog);
}

void CMainFrame::OnToolsYearConverter() {
    QProcess::startDetached(m_strConverterPath, {});
}

void CMainFrame::OnToolsFind() {
    CKeldoView* treeView = FindTreeView();
    if (CPellumView* infoView = FindInfoView())
        infoView->OnTimer(); // the records are searched as the panel shows them
    CFindPersonDlg dialog(treeView ? &treeView->TreeCtrl() : nullptr, m_pDoc->GetPrompt(), this);
    dialog.SetPersonDatabase(&m_pDoc->Database().m_connection);
    ModalDialogs::Run(dialog);
}

void CMainFrame::OnToolsCheckDates() {
    CKeldoView* treeView = FindTreeView();
    if (!treeView)
        return;
    if (CPellumView* infoView = FindInfoView())
        infoView->OnTimer(); // the records are checked as the panel shows them
    const RecordDates* dates = m_pDoc->DatesFor(QStringLiteral("检查日期"));
    if (!dates)
        return;
    CFamilyTreeCtrl& tree = treeView->TreeCtrl();
    std::optional<std::vector<DateConflict>> conflicts =
        DataCheck::Run(tree.Root(), m_pDoc->Database().m_connection, *dates);
    if (!conflicts) {
        m_pDoc->GetPrompt().Tell(QStringLiteral("人员资料读不出，无法检查日期。"));
        return;
    }
    CDateCheckDlg dialog(&tree, std::move(*conflicts), this);
    ModalDialogs::Run(dialog);
}

void CMainFrame::OnTimer() {
    // An open label edit is left alone: taking it would close the editor in
    // the middle of a name.  The rename marks the tree for the next save.
    m_pDoc->SaveTreeFile();
}

void CMainFrame::OnSessionEnding() {
    m_bSessionEnding = true;
    // A message box or dialog still up would keep the program running
    // after the window, waiting for an answer no one is there to give.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close())
            break;
    }
    close();
}

void CMainFrame::CommitLabelEdit() {
    if (CKeldoView* treeView = FindTreeView())
        treeView->TreeCtrl().CommitLabelEdit();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (m_wndSplitter)
        m_wndSplitter->SetSplitPos(SplitPosFor(event->size().width()));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // An edit the closing editor took after the save would reach the
    // database but not the tree file.
    CommitLabelEdit();
    CKeldoView* treeView = FindTreeView();
    CPellumView* infoView = FindInfoView();
    if (m_bSessionEnding) {
        m_pDoc->SaveTreeFileUntold();
        if (treeView && infoView)
            std::ignore = infoView->SaveUntold(treeView->TreeCtrl().GetSelectedPersonId());
        m_saveTimer.stop();
        event->accept();
        return;
    }
    m_pDoc->SaveTreeFile();
    if (treeView && infoView &&
        !infoView->SaveBeforeClosing(treeView->TreeCtrl().GetSelectedPersonId())) {
        event->ignore();
        return;
    }
    if (!m_pDoc->SaveModified()) {
        event->ignore();
        return;
    }
    m_saveTimer.stop(); // the window is done with, as if destroyed
    event->accept();
}

// A field of the panel would take the window's keys for itself; they are
// the window's, but for the edit keys, which edit the field's text: taken
// by the tree, Ctrl+V in a life story pasted a whole branch into the tree
// and Ctrl+X asked to delete one.  The tree control and its label editor
// keep the keys they claim, but for the editor's save and open keys, which
// take the edit before they act.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends ShortcutOverride to the focused widget before it tries shortcuts; a widget that
    // accepts it gets the key as ordinary input.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    const auto* widget = static_cast<QWidget*>(watched);
    const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
    // In the label editor, Ctrl+S is not kept, so the window saves, while Ctrl+N stays with the
    // editor.
    const bool treeKeeps = IsInTreeControl(widget) &&
                           !(IsTextField(widget) && IsKeyOf({ID_FILE_SAVE, ID_FILE_OPEN}, keys));
    // Any one of these leaves the event to the widget: another window such as a dialog, a key the
    // tree keeps, a key that is no command's, or an edit key in a text field. In a panel field
    // Ctrl+V thus pastes text, while Ctrl+P passes on to the window.
    if (widget->window() != this || treeKeeps || !IsAccelerator(keys) ||
        (IsTextField(widget) &&
         IsKeyOf({ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_EDIT_REDO}, keys)))
        return QMainWindow::eventFilter(watched, event);
    // Returning true hides the event from the widget, and leaving it unaccepted lets Qt go on to
    // the window's shortcut.
    event->ignore();
    return true;
}

// Subclasses of these four count as well. A text widget of another kind would lose the Edit keys
// to the tree.
bool CMainFrame::IsTextField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

bool CMainFrame::IsKeyOf(std::initializer_list<int> ids, const QKeySequence& keys) const {
    return std::ranges::any_of(
        ids, [&](int id) { return CommandAction(id)->shortcuts().contains(keys); });
}

bool CMainFrame::IsAccelerator(const QKeySequence& keys) const {
    return std::ranges::any_of(m_commands, [&](const auto& command) {
        return command.second->shortcuts().contains(keys);
    });
}

// The label editor is a descendant of the tree control, so it is covered by the ancestor test.
bool CMainFrame::IsInTreeControl(const QWidget* widget) const {
    const CKeldoView* treeView = FindTreeView();
    return treeView &&
           (widget == &treeView->TreeCtrl() || treeView->TreeCtrl().isAncestorOf(widget));
}
