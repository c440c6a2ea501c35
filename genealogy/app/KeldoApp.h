#pragma once

#include "SingleInstanceLock.h"

#include <QString>
#include <QStringList>

#include <memory>

class CKeldoDoc;
class CKeldoWindow;
class Prompt;

// The program from its start to its end: one copy at a time, the settings'
// recent-file list, the document and its window.  The Prompt must outlive
// the object.
class CKeldoApp {
public:
    static constexpr int kRecentFileCount = 4;

    explicit CKeldoApp(Prompt* prompt);
    ~CKeldoApp();
    CKeldoApp(const CKeldoApp&) = delete;
    CKeldoApp& operator=(const CKeldoApp&) = delete;

    // `arguments` without the program's name: an optional tree file to open
    // instead of the default genealogy.  False when another copy runs (told
    // with "程序已经运行!"): the program ends without a window.
    bool InitInstance(const QStringList& arguments);
    // Stores the recent-file list, then closes the window and the document,
    // which writes the configuration.
    int ExitInstance();

    CKeldoDoc* GetDocument() const { return m_pDoc.get(); }
    CKeldoWindow* MainWindow() const { return m_pMainWnd.get(); }

    // Most recent first, at most kRecentFileCount, no path twice.
    void AddToRecentFileList(const QString& path);
    const QStringList& RecentFiles() const { return m_recentFiles; }

private:
    void LoadStdProfileSettings();
    void SaveStdProfileSettings() const;

    Prompt* m_pPrompt;
    SingleInstanceLock m_lock;
    QStringList m_recentFiles;
    std::unique_ptr<CKeldoDoc> m_pDoc;
    std::unique_ptr<CKeldoWindow> m_pMainWnd;
};
