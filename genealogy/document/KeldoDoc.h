#pragma once

#include "Document.h"
#include "GenealogyDatabase.h"
#include "GenealogyHistory.h"
#include "Prompt.h"
#include "RecordDates.h"
#include "TreeDocument.h"
#include "Workspace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The genealogy open in the main window: its tree file and person
// database, the configuration values of config/sys.cfg and the genealogy
// list of data/.  The nodes live in the tree view's control; the document
// loads and saves them by sending its views the hints of
// DocumentFileTypes.h.  Every message and file dialog goes through the
// Prompt given at construction, which must outlive the document.  The
// window title naming the open genealogy is handed to the title listener.
class CKeldoDoc : public CDocument, public TreeDocument {
public:
    // Receives the window title whenever a genealogy opens.
    using TitleListener = std::function<void(const QString& title)>;

    explicit CKeldoDoc(Prompt& prompt);
    // Writes the configuration; a failure is told once through the Prompt.
    ~CKeldoDoc() override;
    CKeldoDoc(const CKeldoDoc&) = delete;
    CKeldoDoc& operator=(const CKeldoDoc&) = delete;

    bool IsModified() const override { return m_bModified; }
    void SetModifiedFlag(bool modified = true) override;
    // The start without a file argument: reads the configuration, lists the
    // genealogies and, with auto-load on, opens the default one.  Never fails.
    bool OnNewDocument();
    // The start with a file argument: opens `path` after the unsaved-changes
    // question and names the document after it.  Always true.
    bool OnOpenDocument(const QString& path);
    // Asks "File %s has changed..." when the document is modified.  False
    // when the user cancels, and also when the save chosen did not write
    // the tree (failed or its Save As was cancelled): the changes stay.
    [[nodiscard]] bool SaveModified() override;
    // Deletes the person's row when the database is open; silent.
    void DeletePersonRecord(qint32 personId) override;
    // The rows of a whole branch, as one change of the database, kept for
    // the undo of the change under way.  False, every row kept, when the
    // database refuses to read or delete them.
    [[nodiscard]] bool DeletePersonRecords(const std::vector<qint32>& personIds) override;
    // The genealogy's undo history, cleared whenever one is opened.
    ChangeHistory* History() override { return &m_history; }
    [[nodiscard]] GenealogyHistory& UndoHistory() { return m_history; }
    // The last change undone or done again; a change of the tree leaves the
    // document modified, so the periodic save writes the state restored.
    AppliedChange Undo();
    AppliedChange Redo();
    // The largest stored person id: while OpenGenealogy loads the tree, of
    // the database file it opens next (read once, through a connection of
    // its own), else of the open database; 0 when there is none or it does
    // not open.
    qint32 LargestPersonId() override;
    // The first day the person's recorded birth names; none without a
    // record, a birth that names no day, or no calendar file.
    [[nodiscard]] std::optional<int32_t> BirthDay(qint32 personId) override;
    // How dates of records are read, with the calendar file (by default
    // the one beside Convert in the program folder), loaded at the first
    // call after the path is set; null when it cannot be read.
    [[nodiscard]] const RecordDates* Dates();
    void SetCalendarPath(const QString& path);

    // Opens the genealogy of m_strTreePath: first a backup of a workspace
    // genealogy's files (GenealogyBackups, keeping BackupKeepSetting() of
    // them), then the window title "Morva族谱 - NAME" to the title
    // listener, the tree by its extension, then the person database beside
    // it; the ids the tree's load gives are free in that database.  A
    // backup that fails is told once a session and opens anyway.
    void OpenGenealogy();
    // Saves the tree to m_strTreePath when modified.  A save that fails
    // keeps the document modified but is not tried again by this call
    // until the tree changes, so the periodic save tells a failure once.
    // Nothing while a write of the tree or the unsaved-changes question is
    // under way: their message boxes run the event loop, and with it the
    // periodic save, which told the same failure again behind them.
    void SaveTreeFile();
    // The Open and Save dialogs start in the workspace's data/ folder, where
    // the genealogies are, with an empty file name.
    void OnFileSave(); // Ctrl+S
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
    Prompt& GetPrompt() const { return m_prompt; }
    // A view tells the document that a save hint wrote the whole tree.
    void NoteTreeWritten() { m_bTreeWritten = true; }

    CGenealogyDatabase m_db;
    GenealogyHistory m_history{m_db.m_connection};
    QString m_strDatabasePath;
    CodePageText m_strDatabasePassword;
    QStringList m_treeFiles; // full paths
    CodePageText m_strDefaultName;
    qint32 m_bAutoLoad = 1; // as sys.cfg keeps it: nonzero opens the default at start

private:
    [[nodiscard]] bool WriteTree();
    void BackUpGenealogy();
    [[nodiscard]] std::optional<QString> ChooseTreeFile(FileDialogKind kind);

    Prompt& m_prompt;
    TitleListener m_titleListener;
    bool m_bSaveFailed = false; // the last save failed and nothing changed since
    bool m_bTreeWritten = false;
    bool m_bOpeningTree = false;               // OpenGenealogy's load hint is on its way
    std::optional<qint32> m_nOpeningLargestId; // of the database being opened, once asked
    bool m_bBackupFailureTold = false;
    bool m_bSaveUnderWay = false; // a write of the tree or the unsaved-changes question
    QString m_strCalendarPath = RecordDates::FileBeside(GetProgramDir());
    std::unique_ptr<RecordDates> m_pDates;
    bool m_bDatesLoaded = false; // tried once: a missing file is not looked for again
};
