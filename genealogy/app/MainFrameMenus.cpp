// The main window's menu bar and the state of its entries.

#include "MainFrame.h"

#include "Anniversaries.h"
#include "AnniversariesDlg.h"
#include "GenealogySettingsDlg.h"
#include "GuideDlg.h"
#include "KeldoDoc.h"
#include "KeldoView.h"
#include "ModalDialogs.h"
#include "NodeMenu.h"
#include "PellumView.h"
#include "StartPage.h"
#include "ToolBarIcons.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QMenuBar>

namespace {

// A menu entry's text for a command of the frame (UTF-8), and the theme's
// picture of an entry the toolbar has none for; its keys are the action's
// own.
struct FrameEntry {
    // Key handed to CommandAction to find the action that this text and icon go to.
    int command;
    const char* text;
    const char* themeIcon = nullptr;
};

// CreateMenuBar dereferences what CommandAction returns for each command here without a test, so
// an ID listed must already have its action. In a text, & marks the mnemonic letter, and what
// follows a tab is shown in the menu's shortcut column, as F3 is for the find entry.
constexpr FrameEntry kFrameTexts[] = {
    {CMainFrame::ID_GENEALOGY_MANAGER, "族谱管理(&M)…"},
    {CMainFrame::ID_FILE_NEW, "载入默认族谱(&N)"},
    {CMainFrame::ID_FILE_OPEN, "打开(&O)…", "document-open"},
    {CMainFrame::ID_FILE_SAVE, "保存(&S)", "document-save"},
    {CMainFrame::ID_FILE_SAVE_AS, "另存为（导出 .tre/.idt/.csv）(&A)…", "document-save-as"},
    {CMainFrame::ID_FILE_PRINT, "打印(&P)…", "document-print"},
    {CMainFrame::ID_FILE_EXPORT_PDF, "导出 PDF(&E)…"},
    {CMainFrame::ID_FILE_EXPORT_GEDCOM, "导出 GEDCOM(&G)…"},
    {CMainFrame::ID_FILE_EXPORT_TABLE, "导出表格 .xlsx/.csv(&B)…"},
    {CMainFrame::ID_FILE_IMPORT_GEDCOM, "导入 GEDCOM(&I)…"},
    {CMainFrame::ID_APP_EXIT, "退出(&X)", "application-exit"},
    {CMainFrame::ID_EDIT_UNDO, "撤销(&U)"},
    {CMainFrame::ID_EDIT_REDO, "重做(&R)"},
    {CMainFrame::ID_EDIT_CUT, "剪切(&T)", "edit-cut"},
    {CMainFrame::ID_EDIT_COPY, "复制(&C)", "edit-copy"},
    {CMainFrame::ID_EDIT_PASTE, "粘贴(&P)", "edit-paste"},
    {CMainFrame::ID_EDIT_ALLOW_MOVE, "允许拖动结点(&D)"},
    {CMainFrame::ID_TOOLS_FIND, "查找(&F)…\tF3"},
    {CMainFrame::ID_TOOLS_CHECK_DATES, "检查数据(&D)…"},
    {CMainFrame::ID_TOOLS_YEAR_CONVERTER, "年号换算 Tellyr(&Y)"},
    {CMainFrame::ID_HELP_INDEX, "使用说明(&H)"},
    {CMainFrame::ID_APP_ABOUT, "关于 Morva族谱(&A)"},
};

// 工具 → 纪念日: the birth and death days of the next 30 days, from today.
void ShowAnniversaries(CMainFrame& frame) {
    CKeldoView* treeView = frame.FindTreeView();
    CKeldoDoc* doc = frame.GetActiveDocument();
    // The entry stays enabled when there is no tree or document, so the test is made here.
    if (!treeView || !doc)
        return;
    const RecordDates* dates = doc->Dates();
    if (!dates) {
        doc->GetPrompt().Tell(
            QStringLiteral("找不到历表文件 Convert/calendar.dat，无法推算纪念日。"));
        return;
    }
    CFamilyTreeCtrl& tree = treeView->TreeCtrl();
    // A Julian day number counts days, so a range of days is plain integer arithmetic: 1 January
    // 2000 is 2451545, which fits easily in 32 bits.
    const auto today = static_cast<int32_t>(QDate::currentDate().toJulianDay());
    std::optional<std::vector<Anniversary>> found = Anniversaries::Run(
        tree.Root(), doc->Database().m_connection, *dates, today, Anniversaries::kDefaultDays);
    // No value means the records could not be read. An empty list is a valid result and still
    // opens the dialog.
    if (!found) {
        doc->GetPrompt().Tell(QStringLiteral("人员资料读不出，无法推算纪念日。"));
        return;
    }
    // The list is moved into the dialog, so `found` must not be read after this line.
    CAnniversariesDlg dialog(&tree, std::move(*found), Anniversaries::kDefaultDays, &frame);
    ModalDialogs::Run(dialog);
}

// The genealogy's poem and front matter, edited as one undo step.
void EditGenealogySettings(CMainFrame& frame) {
    CKeldoDoc* doc = frame.GetActiveDocument();
    if (!doc || !doc->GetGenealogy().IsOpen())
        return;
    Genealogy& genealogy = doc->GetGenealogy();
    const std::optional<GenealogyRecord> recorded = genealogy.GenealogyRecordOf();
    // Stopping here keeps the dialog from starting on blank fields, which a save would then write
    // over the stored record.
    if (!recorded) {
        doc->GetPrompt().Tell(QStringLiteral("族谱设置读不出（人员数据库没有打开或拒绝读取）。"));
        return;
    }
    // No value from Ask ends the command without a save. The panel is redrawn only after
    // SaveGenealogyRecord succeeds, so it keeps showing what is stored. Dates() may be null here,
    // as the test in ShowAnniversaries shows, and is passed on untested.
    if (const std::optional<GenealogyRecord> edited =
            GenealogySettingsDlg::Ask(*recorded, doc->Dates(), &frame))
        if (genealogy.SaveGenealogyRecord(*edited)) // a refusal is told there
            if (CPellumView* panel = frame.FindInfoView())
                panel->ShowGenealogyRecord();
}

} // namespace

// Texts and icons are set on the frame's actions first, then the five menus are filled. Frame
// commands reuse the action CommandAction returns, while tree commands get new actions from
// AddTreeCommands. Run this before CreateStartPage, whose buttons copy the action texts once, when
// they are made.
void CMainFrame::CreateMenuBar() {
    for (const FrameEntry& entry : kFrameTexts) {
        QAction* action = CommandAction(entry.command);
        action->setText(QString::fromUtf8(entry.text));
        // An entry without a theme name keeps whatever icon its action already has.
        if (entry.themeIcon)
            action->setIcon(QIcon::fromTheme(QString::fromLatin1(entry.themeIcon)));
    }
    // Guide() falls back to a drawing when the theme has no picture, which the plain theme lookup
    // above would not do.
    CommandAction(ID_HELP_INDEX)->setIcon(toolbaricons::Guide());
    QMenuBar* bar = menuBar();
    // An ID of 0 stands for a separator, so no command may have the value 0.
    const auto addFrameCommands = [this](QMenu* menu, std::initializer_list<int> ids) {
        for (int id : ids) {
            if (id)
                menu->addAction(CommandAction(id));
            else
                menu->addSeparator();
        }
    };

    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    addFrameCommands(file, {ID_GENEALOGY_MANAGER, ID_FILE_NEW, 0, ID_FILE_OPEN, ID_FILE_SAVE,
                            ID_FILE_SAVE_AS, 0, ID_FILE_PRINT, ID_FILE_EXPORT_PDF, 0,
                            ID_FILE_EXPORT_GEDCOM, ID_FILE_EXPORT_TABLE, ID_FILE_IMPORT_GEDCOM, 0,
                            ID_APP_EXIT});

    QMenu* edit = bar->addMenu(QStringLiteral("编辑(&E)"));
    addFrameCommands(edit,
                     {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE});
    // Each tree ID may appear in one menu only, because m_treeCommands holds a single action per
    // ID.
    AddTreeCommands(edit, {ID_NODE_PASTE_SIBLING, ID_TREE_PASTE_TOP, 0, ID_TREE_COPY_TEXT,
                           ID_TREE_LOAD_TEXT, 0, ID_NODE_ADD_CHILD, ID_NODE_ADD_SIBLING,
                           ID_NODE_RENAME, ID_NODE_DELETE, ID_NODE_DELETE_ALL, 0, ID_NODE_SORT_TEXT,
                           ID_NODE_SORT_NUMBER, ID_NODE_SORT_BIRTH, 0});
    // This is a frame command, so it needs its own call. The 0 that ends the list above draws the
    // separator before it.
    addFrameCommands(edit, {ID_EDIT_ALLOW_MOVE});

    QMenu* view = bar->addMenu(QStringLiteral("查看(&V)"));
    AddTreeCommands(view, {ID_NODE_EXPAND, ID_NODE_COLLAPSE, ID_TREE_EXPAND_ALL_TOGGLE, 0});
    QAction* showDaughters = view->addAction(QStringLiteral("显示女儿(&D)"));
    showDaughters->setCheckable(true);
    // Set before the connect below, so this first check does not reach the tree. The entry
    // therefore relies on the tree showing daughters from the start.
    showDaughters->setChecked(true);
    connect(showDaughters, &QAction::toggled, this, [this](bool shown) {
        if (CKeldoView* tree = FindTreeView())
            tree->TreeCtrl().ShowDaughters(shown);
    });

    QMenu* tools = bar->addMenu(QStringLiteral("工具(&T)"));
    addFrameCommands(tools, {ID_TOOLS_FIND, ID_TOOLS_CHECK_DATES});
    // This entry and the next are kept in no map, so UpdateCommandStates never greys them. Their
    // functions test for a document themselves.
    connect(tools->addAction(QStringLiteral("纪念日(&A)…")), &QAction::triggered, this,
            [this] { ShowAnniversaries(*this); });
    connect(tools->addAction(QStringLiteral("族谱设置(&G)…")), &QAction::triggered, this,
            [this] { EditGenealogySettings(*this); });
    AddTreeCommands(tools, {0, ID_NODE_COUNT_DESCENDANTS, ID_TREE_COUNT_ALL, ID_NODE_SHOW_LEVEL,
                            ID_NODE_ANCESTOR_CHAIN, 0});
    addFrameCommands(tools, {ID_TOOLS_YEAR_CONVERTER});

    QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
    addFrameCommands(help, {ID_HELP_INDEX, 0, ID_APP_ABOUT});

    // Recomputing as a menu opens catches changes that ConnectCommandStates has no signal for,
    // such as a new tree path.
    for (QMenu* menu : {file, edit, view, tools, help})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
}

// Makes one action per ID, owned by the menu, and records it in m_treeCommands, where
// UpdateCommandStates and TreeCommandAction find it. Adding an ID twice would leave the earlier
// action out of the map, and its enabled state would no longer be updated.
void CMainFrame::AddTreeCommands(QMenu* menu, std::initializer_list<int> ids) {
    for (int id : ids) {
        if (!id) {
            menu->addSeparator();
            continue;
        }
        // The keys are the tree control's, shown after the tab: a window
        // shortcut would take them from the fields of the panel.
        QAction* action = menu->addAction(NodeCommandText(id));
        // The ID is captured by value because the loop variable is gone when the entry is chosen.
        // The view is looked up at that time too.
        connect(action, &QAction::triggered, this, [this, id] {
            CKeldoView* treeView = FindTreeView();
            if (!treeView)
                return;
            // A label still being edited is committed first, so that the command works on the tree
            // with the typed text in it.
            treeView->TreeCtrl().CommitLabelEdit();
            treeView->TreeCtrl().OnCommand(id);
        });
        m_treeCommands[id] = action;
    }
}

QAction* CMainFrame::TreeCommandAction(int id) const {
    // find() rather than [], which would insert an empty entry for an unknown ID. Callers must
    // expect null for an ID no menu has added.
    const auto found = m_treeCommands.find(id);
    return found == m_treeCommands.end() ? nullptr : found->second;
}

// Derives each state afresh from the view and the document, so it can be called at any time and
// any number of times. Undo, redo, paste and save are not set here.
void CMainFrame::UpdateCommandStates() {
    CKeldoView* treeView = FindTreeView();
    // Without a tree view the && stops early and every tree command is greyed.
    for (const auto& [id, action] : m_treeCommands)
        action->setEnabled(treeView && treeView->TreeCtrl().CanRunCommand(id));
    const bool selected = treeView && treeView->TreeCtrl().GetSelectedItem();
    CommandAction(ID_EDIT_COPY)->setEnabled(selected);
    CommandAction(ID_EDIT_CUT)->setEnabled(selected);
    // An empty tree path counts as nothing loaded, even when the view exists.
    const bool loaded = treeView && !m_pDoc->TreePath().isEmpty();
    // Opening a file and importing GEDCOM are left out of this list, so they stay usable with
    // nothing loaded.
    for (int id : {ID_FILE_PRINT, ID_FILE_EXPORT_PDF, ID_FILE_EXPORT_GEDCOM, ID_FILE_EXPORT_TABLE})
        CommandAction(id)->setEnabled(loaded);
    // The events that change the commands, such as a load or an emptied tree, also decide whether
    // the start page is due, so it shares this update.
    if (treeView)
        treeView->ShowStartPageWhileIdle();
}

void CMainFrame::OnHelpIndex() {
    CGuideDlg dialog(this);
    ModalDialogs::Run(dialog);
}

void CMainFrame::CreateStartPage() {
    CKeldoView* treeView = FindTreeView();
    if (!treeView)
        return;
    auto* page = new CStartPage(m_pDoc);
    // The buttons trigger the same actions as the menu entries, so both ways in run the same code.
    for (int id : {ID_FILE_OPEN, ID_GENEALOGY_MANAGER, ID_HELP_INDEX})
        page->AddActionButton(CommandAction(id));
    treeView->SetStartPage(page);
}

// Needs the tree view to exist already; without one it connects nothing and does not try again.
void CMainFrame::ConnectCommandStates() {
    CKeldoView* treeView = FindTreeView();
    if (!treeView)
        return;
    const CFamilyTreeCtrl& tree = treeView->TreeCtrl();
    // A Qt view gets a new selection model when its model is replaced, so this connection holds
    // only for the model set by now.
    connect(tree.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CMainFrame::UpdateCommandStates);
    // Loads reset the model; adding and deleting nodes move the selection
    // or empty the tree.
    connect(tree.Model(), &QAbstractItemModel::modelReset, this, &CMainFrame::UpdateCommandStates);
    connect(tree.Model(), &QAbstractItemModel::rowsInserted, this,
            &CMainFrame::UpdateCommandStates);
    connect(tree.Model(), &QAbstractItemModel::rowsRemoved, this, &CMainFrame::UpdateCommandStates);
    // The signals report changes only, so the starting state is worked out once here.
    UpdateCommandStates();
}
