#pragma once

#include "SessionEndSignals.h"
#include "SingleInstanceLock.h"
#include "WorkspaceLock.h"

#include <QString>
#include <QStringList>

#include <memory>

class CKeldoDoc;
class CMainFrame;
class Prompt;

// The program from its start to its end: one copy at a time, the settings'
// recent-file list, the document and its window.  The Prompt must outlive
// the object.
class CKeldoApp {
public:
    static constexpr int kRecentFileCount = 4;
    // The organisation and the application of the program's QSettings.
    static constexpr char kSettingsOrganisation[] = "Local AppWizard-Generated Applications";
    static constexpr char kSettingsApplication[] = "Keldo";

    explicit CKeldoApp(Prompt* prompt);
    ~CKeldoApp();
    CKeldoApp(const CKeldoApp&) = delete;
    CKeldoApp& operator=(const CKeldoApp&) = delete;

    // `arguments` without the program's name: an optional tree file to open
    // instead of the default genealogy.  False when another copy runs in
    // this session (told with "程序已经运行!"), another copy anywhere uses
    // the workspace (config/keldo.lock; told with "另一个Morva族谱正在使用这个
    // 工作区（WORKSPACE），不能同时打开。") or the main window cannot be built:
    // the program ends without a window.  A workspace where the lock file
    // cannot be made is opened without it.  First of all, Qt's own texts
    // (standard buttons, file dialogs) are put into the user's language,
    // Chinese unless the locale asks for another (InstallQtTranslations).
    [[nodiscard]] bool InitInstance(const QStringList& arguments);
    // Stores the recent-file list, then closes the window and the document,
    // which writes the configuration.
    int ExitInstance();

    CKeldoDoc* GetDocument() const { return m_pDoc.get(); }
    CMainFrame* MainWindow() const { return m_pMainWnd.get(); }

    // Ctrl+N: after the unsaved-changes question, the start's automatic
    // opening again; when it opens nothing the genealogy shown stays.
    void OnFileNew();
    // The about box, modal.
    void OnAppAbout();

    // Most recent first, at most kRecentFileCount, no path twice.
    void AddToRecentFileList(const QString& path);
    const QStringList& RecentFiles() const { return m_recentFiles; }

private:
    [[nodiscard]] bool CreateMainWindow();
    void LoadStdProfileSettings();
    void SaveStdProfileSettings() const;

    Prompt* m_pPrompt;
    SingleInstanceLock m_lock;     // one copy a session
    WorkspaceLock m_workspaceLock; // one copy a workspace, and no tool writing there
    QStringList m_recentFiles;
    std::unique_ptr<CKeldoDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    // A logout or shutdown closes the window as the user would, so the tree
    // and the person shown are saved.
    std::unique_ptr<SessionEndSignals> m_sessionEnd;
};
