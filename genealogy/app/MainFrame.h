#pragma once

#include <QList>
#include <QMainWindow>
#include <QTimer>

#include <initializer_list>
#include <map>
#include <optional>

struct BookSubject;
class CBiSplitterWnd;
class CKeldoDoc;
class CKeldoView;
class CMainStatusBar;
class ExportNotice;
class GedcomActions;
class CPellumView;
class QAction;
class QMenu;
class QToolBar;

// The main window: a menu bar, a toolbar, a status bar and, as its client,
// the splitter with the tree view on the left and the information panel on
// the right.  The menu bar holds every command of the toolbar, of the
// window's keys and of the tree control's keys, each with its key, and
// enables them as the tree's state allows; until a genealogy is open the
// tree view shows the start page in place of the tree.  It
// saves the tree every 5 seconds and, at closing, the tree and the selected
// person before the unsaved-changes question; person details that still do
// not save are given up only when the user says so.  Saving, opening, the
// genealogy manager and closing first take an open label edit as Enter
// would; the periodic save leaves the editor open.  The Edit keys reach the
// tree's selected node wherever the focus is in the window, except where the
// tree control takes a key for itself; its label editor takes every key but
// those of saving and opening.  The document must outlive the frame.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    enum Command : int {
        ID_EDIT_ALLOW_MOVE = 32772,
        ID_TOOLS_YEAR_CONVERTER = 32776,
        ID_GENEALOGY_MANAGER = 32777,
        ID_TOOLS_FIND = 32779,
        ID_TOOLS_CHECK_DATES = 32790,
        ID_FILE_EXPORT_PDF = 32830,
        ID_FILE_EXPORT_GEDCOM = 32831,
        ID_FILE_EXPORT_TABLE = 32832,
        ID_FILE_IMPORT_GEDCOM = 32833,
        ID_FILE_NEW = 57600,
        ID_FILE_OPEN = 57601,
        ID_FILE_SAVE = 57603,
        ID_FILE_SAVE_AS = 57604,
        ID_FILE_PRINT = 57607,
        ID_EDIT_COPY = 57634,
        ID_EDIT_CUT = 57635,
        ID_EDIT_PASTE = 57637,
        ID_EDIT_UNDO = 57643,
        ID_EDIT_REDO = 57644,
        ID_APP_ABOUT = 57664,
        ID_APP_EXIT = 57665,
        ID_HELP_INDEX = 57666, // the user guide
        ID_NEXT_PANE = 57680,
        ID_PREV_PANE = 57681,
    };
    static constexpr int TIMER_SAVE_TREE = 1;
    static constexpr int kSavePeriodMs = 5000;

    explicit CMainFrame(CKeldoDoc* document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds the toolbar, the status bar, the client, the save timer and
    // the no-genealogy title, and takes the document's titles until it goes.
    // False when the client cannot be made: the frame is then unusable.
    [[nodiscard]] bool LoadFrame();
    // The views' first update, once the frame is built.
    void InitialUpdateFrame();
    // The panel reads its dates for the person selected, in the family's
    // time, and shows their meanings anew (as the genealogy's regimes change).
    void ReadPanelDates();

    CKeldoDoc* GetActiveDocument() const { return m_pDoc; }
    // The first view of the active document of that class; null for none.
    CKeldoView* FindTreeView() const;
    CPellumView* FindInfoView() const;
    CBiSplitterWnd* Splitter() const { return m_wndSplitter; }
    QToolBar* ToolBar() const { return m_wndToolBar; }
    CMainStatusBar* StatusBar() const { return m_wndStatusBar; }
    ExportNotice* ExportNoticeBar() const { return m_pExportNotice; }
    // The action of a toolbar button, key or menu entry of the frame; null
    // for an id the frame does not have.
    QAction* CommandAction(int id) const;
    // The menu entry that sends one of the tree control's own commands
    // (NodeMenu.h) to the control; null for another id.
    QAction* TreeCommandAction(int id) const;
    // Enables the menu entries and Edit keys as the tree allows: a tree
    // command while CanRunCommand says so, Copy and Cut while a node is
    // selected.
    void UpdateCommandStates();
    QTimer& SaveTimer() { return m_saveTimer; }

    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditAllowMove();
    // The tree view's Undo and Redo; each button is enabled while there
    // is a step to take.
    void OnEditUndo();
    void OnEditRedo();
    // The genealogy manager, modal, over the document.
    void OnGenealogyManager();
    // Starts the converter without arguments, unwatched; when it does not
    // start nothing is told.
    void OnToolsYearConverter();
    // Convert/Convert beside the program unless set otherwise.
    const QString& ConverterPath() const { return m_strConverterPath; }
    void SetConverterPath(const QString& path) { m_strConverterPath = path; }
    // The find dialog, modal, over the tree view's control.
    void OnToolsFind();
    // The data check: every person whose dates conflict, listed as the
    // find dialog lists what it found; what keeps it from running is told.
    void OnToolsCheckDates();
    // The user guide, modal.
    void OnHelpIndex();
    // The book of the open genealogy in the print preview (Ctrl+P), or
    // written as a PDF; nothing without a genealogy.
    void OnFilePrint();
    void OnFileExportPdf();
    // The open genealogy, saved first, to a GEDCOM file or a UTF-8 table;
    // a GEDCOM file into a new genealogy, opened when it is made.
    void OnFileExportGedcom();
    void OnFileExportTable();
    void OnFileImportGedcom();
    void OnTimer();
    // A logout or shutdown (SIGTERM, SIGHUP): saves what saves, the tree
    // and the panel's details, and closes without a question or a message,
    // for no one may be there to answer; a modal window up is closed first.
    void OnSessionEnding();

    bool m_bMoveNodes = false;

signals:
    // Commands the application handles.
    void FileNewCommand();
    void AppAboutCommand();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the book windows print: the genealogy as the window shows it;
    // none while no genealogy is open.
    std::optional<BookSubject> OpenBookSubject();
    // The tree file of the open genealogy with every change on disk; none
    // while no genealogy is open.
    std::optional<QString> SavedGenealogyPath();
    // An export wrote `path`: the status bar says where, and the next
    // export starts in its folder.
    void NoteExported(const QString& path);
    // Saves the open genealogy and runs an export of GedcomActions on it.
    void ExportSavedGenealogy(bool (GedcomActions::*exportTo)(const QString& treeFile));
    void OnCreate();
    [[nodiscard]] bool OnCreateClient();
    void CreateToolBar();
    void CreateAccelerators();
    void CreateMenuBar();
    void AddTreeCommands(QMenu* menu, std::initializer_list<int> ids);
    void CreateStartPage();
    void ConnectCommandStates();
    QAction* AddCommand(int id, const QList<QKeySequence>& keys);
    bool IsAccelerator(const QKeySequence& keys) const;
    // True when `keys` are a key of one of the commands `ids`.
    bool IsKeyOf(std::initializer_list<int> ids, const QKeySequence& keys) const;
    bool IsInTreeControl(const QWidget* widget) const;
    static bool IsTextField(const QWidget* widget);
    // Ends the tree's open label edit as Enter does.
    void CommitLabelEdit();

    CKeldoDoc* m_pDoc;
    QToolBar* m_wndToolBar = nullptr;
    CMainStatusBar* m_wndStatusBar = nullptr;
    ExportNotice* m_pExportNotice = nullptr; // in the status bar
    CBiSplitterWnd* m_wndSplitter = nullptr;
    std::map<int, QAction*> m_commands;
    std::map<int, QAction*> m_treeCommands; // the tree control's commands in the menus
    QTimer m_saveTimer;
    QString m_strConverterPath;
    bool m_hearsTitles = false;    // the document's title listener is this frame
    bool m_bSessionEnding = false; // closing may ask nothing
};
