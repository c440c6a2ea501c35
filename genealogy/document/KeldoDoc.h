#pragma once

#include "Document.h"
#include "Genealogy.h"
#include "GenealogyBackups.h"
#include "Prompt.h"
#include "Workspace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The genealogy open in the main window (a Genealogy, which holds the tree,
// its files and its person database), the configuration values of
// config/sys.cfg and the genealogy list of data/: what is opened and saved
// when, and the questions around it.  Every message and file dialog goes
// through the Prompt given at construction, which must outlive the
// document.  The window title naming the open genealogy is handed to the
// title listener, and the state of the tree's saving to the save listener.
class CKeldoDoc : public CDocument {
public:
    // Receives the window title whenever a genealogy opens.
    using TitleListener = std::function<void(const QString& title)>;
    // Receives why the tree does not save, in plain Chinese words, whenever
    // a save fails for a new reason, and an empty text once a save succeeds
    // (or no genealogy with unsaved changes is open any more).
    using SaveListener = std::function<void(const QString& failureCause)>;

    explicit CKeldoDoc(Prompt& prompt);
    // Writes the configuration; a failure is told once through the Prompt.
    ~CKeldoDoc() override;
    CKeldoDoc(const CKeldoDoc&) = delete;
    CKeldoDoc& operator=(const CKeldoDoc&) = delete;

    [[nodiscard]] Genealogy& GetGenealogy() { return m_genealogy; }
    [[nodiscard]] const Genealogy& GetGenealogy() const { return m_genealogy; }
    [[nodiscard]] CGenealogyDatabase& Database() { return m_genealogy.Database(); }
    [[nodiscard]] GenealogyHistory& UndoHistory() { return m_genealogy.History(); }
    // The open genealogy's tree file; empty when none is open.
    [[nodiscard]] const QString& TreePath() const { return m_genealogy.TreePath(); }
    void SetTreePath(const QString& path) { m_genealogy.SetTreePath(path); }
    // The delimiter of the delimited tree format: one code-page byte.
    [[nodiscard]] QByteArray& Delimiter() { return m_genealogy.Delimiter(); }

    bool IsModified() const { return m_genealogy.IsModified(); }
    // Unmodified, no failure of a save is shown any more.
    void SetModifiedFlag(bool modified = true);
    // The start without a file argument: reads the configuration, lists the
    // genealogies and, with auto-load on, opens the default one.  Never fails.
    bool OnNewDocument();
    // The start with a file argument: opens `path` after the unsaved-changes
    // question and names the document after it.  Always true.
    bool OnOpenDocument(const QString& path);
    // Asks "族谱“%s”已经修改。…" when the document is modified.  False
    // when the user cancels, and also when the save chosen did not write
    // the tree (failed or its Save As was cancelled): the changes stay.
    [[nodiscard]] bool SaveModified();
    // The last change undone or done again; a change of the tree leaves the
    // document modified, so the periodic save writes the state restored.
    AppliedChange Undo();
    AppliedChange Redo();
    // The genealogy's readings of record dates (Genealogy::Dates).
    [[nodiscard]] const RecordDates* Dates() { return m_genealogy.Dates(); }
    // Dates(), or null after telling the user that without the calendar
    // file the program cannot `what` ("检查日期").
    [[nodiscard]] const RecordDates* DatesFor(const QString& what);

    // Opens the genealogy of TreePath(): first a backup of a workspace
    // genealogy's files (GenealogyBackups, keeping BackupKeepSetting() of
    // them), then the window title "Morva族谱 - NAME" to the title
    // listener, then the tree and its person database (Genealogy::Open).
    // A backup that fails is told once a session and opens anyway.  A path
    // that is no regular file, or a tree file that does not read, leaves no
    // genealogy open (the title listener hears an empty title) and is never
    // written; for the latter the newest backup that reads is offered.
    // A missing person database of a genealogy whose backups had one is
    // told, and the newest complete backup offered, before a new empty one
    // would be made.
    void OpenGenealogy();
    // Saves the tree to TreePath() when modified.  A save that fails
    // keeps the document modified and is tried again at every call; the
    // first failure of a run is told with its cause, the others only to
    // the save listener, and the title carries "（未保存）" until a save
    // succeeds.  Nothing while a write of the tree or the unsaved-changes
    // question is under way: the question's message box runs the event
    // loop, and with it the periodic save, which would tell behind it.
    // Behind a failure's own message the periodic save goes on trying,
    // quietly.
    void SaveTreeFile();
    // SaveTreeFile telling nothing, for an end of the session that no one
    // may be asked or told anything at; it runs behind the unsaved-changes
    // question too, whose changes would be lost otherwise.
    void SaveTreeFileUntold();
    // Whether the last save of the tree failed and no save succeeded since.
    [[nodiscard]] bool SaveFails() const { return !m_saveFailureCause.isEmpty(); }
    // The Open and Save dialogs start in the workspace's data/ folder, where
    // the genealogies are, with an empty file name.
    // Ctrl+S: SaveTreeFile, which tells a failure even when it was told
    // before, as the user asked for this save.
    void OnFileSave();
    // The Save dialog, then a write even when unmodified.  An untitled tree
    // takes the file chosen as its path; an open genealogy is exported:
    // the file is a copy, and the genealogy, its database and its modified
    // flag stay as they were.
    void OnFileSaveAs();
    void OnFileOpen(); // Ctrl+O

    // config/sys.cfg into m_bAutoLoad and m_strDefaultName; false, with the
    // members unchanged, when it is missing or malformed.
    [[nodiscard]] bool ReadConfig();
    // m_bAutoLoad and m_strDefaultName to config/sys.cfg; false on failure.
    [[nodiscard]] bool WriteConfig();
    // WriteConfig, telling the user when it fails.
    void WriteConfigOrTell();
    void ListTreeFiles();

    // Replaces the title listener; an empty one hears nothing.
    void SetTitleListener(TitleListener listener) { m_titleListener = std::move(listener); }
    // Replaces the save listener; an empty one hears nothing.
    void SetSaveListener(SaveListener listener) { m_saveListener = std::move(listener); }
    Prompt& GetPrompt() const { return m_prompt; }

    QString m_strDatabasePath;
    CodePageText m_strDatabasePassword;
    QStringList m_treeFiles; // full paths
    CodePageText m_strDefaultName;
    qint32 m_bAutoLoad = 1; // as sys.cfg keeps it: nonzero opens the default at start

private:
    [[nodiscard]] bool WriteTree();
    void SaveTree(bool mayTell);
    void NoteSaveFailure(const Genealogy::TreeSaving& saving, bool mayTell);
    void NoteSaved();
    // No save failure is shown any more; the save listener hears so.
    void ClearSaveFailure();
    // "Morva族谱 - NAME" to the title listener, marked while saves fail.
    void ShowTitle();
    void BackUpGenealogy();
    void CloseGenealogy();
    void OfferBackupOf(const QString& treePath);
    // True when the genealogy was restored and opened in place of this opening.
    [[nodiscard]] bool OfferDatabaseBackupOf(const QString& treePath);
    [[nodiscard]] bool RestoreAndOpen(const QString& treePath, const GenealogyBackup& backup);
    [[nodiscard]] std::optional<QString> ChooseTreeFile(FileDialogKind kind);

    Prompt& m_prompt;
    Genealogy m_genealogy;
    TitleListener m_titleListener;
    SaveListener m_saveListener;
    QString m_saveFailureCause;      // empty while the tree saves
    bool m_bTellSaveFailure = false; // the user asked for this save: a failure is told again
    bool m_bBackupFailureTold = false;
    bool m_bSaveUnderWay = false; // a write of the tree, or a tree shown under another's path
    bool m_bAskingToSave = false; // the unsaved-changes question is up
};
