#pragma once

#include "Document.h"
#include "GenealogyDatabase.h"
#include "Prompt.h"
#include "TreeDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The genealogy open in the main window: its tree file and person
// database, the configuration values of config/sys.cfg and the genealogy
// list of data/.  The nodes live in the tree view's control; the document
// loads and saves them by sending its views the hints of
// DocumentFileTypes.h.  Every message and file dialog goes through the
// Prompt given at construction, which must outlive the document.
class CKeldoDoc : public CDocument, public TreeDocument {
public:
    explicit CKeldoDoc(Prompt* prompt);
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
    bool SaveModified() override;
    // Deletes the person's row when the database is open; silent.
    void DeletePersonRecord(qint32 personId) override;
    // The rows of a whole branch, as one change of the database.
    void DeletePersonRecords(const std::vector<qint32>& personIds) override;
    // 0 while no database is open.
    qint32 LargestPersonId() override;

    // Opens the genealogy of m_strTreePath: the window title, the tree by
    // its extension, then the person database beside it.
    void OpenGenealogy();
    // Saves the tree to m_strTreePath when modified.  A save that fails
    // keeps the document modified but is not tried again by this call
    // until the tree changes, so the periodic save tells a failure once.
    void SaveTreeFile();
    void OnFileSave();   // Ctrl+S
    void OnFileSaveAs(); // the Save dialog, then a write even when unmodified
    void OnFileOpen();   // Ctrl+O
    void OnGenealogyManager();

    // config/sys.cfg into m_bAutoLoad and m_strDefaultName; false, with the
    // members unchanged, when it is missing or malformed.
    bool ReadConfig();
    // m_bAutoLoad and m_strDefaultName to config/sys.cfg; false on failure.
    bool WriteConfig();
    // WriteConfig, telling the user when it fails.
    void WriteConfigOrTell();
    void ListTreeFiles();

    // The window whose title names the open genealogy; may be null.
    void SetMainWindow(QWidget* window) { m_pMainWnd = window; }
    QWidget* MainWindow() const { return m_pMainWnd; }
    Prompt* GetPrompt() const { return m_pPrompt; }
    // A view tells the document that a save hint wrote the whole tree.
    void NoteTreeWritten() { m_bTreeWritten = true; }

    QString m_szExamplesDir;
    CGenealogyDatabase m_db;
    QString m_strDatabasePath;
    QByteArray m_strDatabasePassword; // code-page text
    QStringList m_treeFiles;          // full paths
    QByteArray m_strDefaultName;      // code-page text
    qint32 m_bAutoLoad = 1;

private:
    bool WriteTree();
    std::optional<QString> ChooseTreeFile(FileDialogKind kind);

    Prompt* m_pPrompt;
    QWidget* m_pMainWnd = nullptr;
    bool m_bSaveFailed = false; // the last save failed and nothing changed since
    bool m_bTreeWritten = false;
};
