#include "KeldoApp.h"

#include "AboutDlg.h"
#include "KeldoDoc.h"
#include "MainFrame.h"
#include "ModalDialogs.h"
#include "Prompt.h"
#include "QtTranslations.h"
#include "Workspace.h"

#include <QDir>
#include <QSettings>

#include <tuple>

namespace {

const QString kSettingsKey = QString::fromLatin1(CKeldoApp::kSettingsOrganisation);
const QString kRecentFileSection = QStringLiteral("Recent File List");

QString RecentFileKey(int index) {
    return kRecentFileSection + QStringLiteral("/File%1").arg(index + 1);
}

} // namespace

CKeldoApp::CKeldoApp(Prompt* prompt)
    : m_pPrompt(prompt), m_lock(QStringLiteral("{123321-KELDO-123321}.lock")),
      m_workspaceLock(GetAppDir()) {}

CKeldoApp::~CKeldoApp() {
    if (m_pDoc)
        ExitInstance();
}

bool CKeldoApp::InitInstance(const QStringList& arguments) {
    // Before the first message box, so that even its button is Chinese.
    InstallQtTranslations();
    if (!m_lock.TryAcquire()) {
        m_pPrompt->Tell(QStringLiteral("程序已经运行!"), {}, PromptIcon::Warning);
        return false;
    }
    // Taking the lock makes a new workspace's folders, so that it takes
    // genealogies at once; where they cannot be made, the first save tells why.
    switch (m_workspaceLock.Acquire()) {
    case SingleInstanceLock::Outcome::HeldElsewhere:
        m_pPrompt->Tell(QStringLiteral("另一个Morva族谱正在使用这个工作区（%1），不能同时打开。")
                            .arg(QDir::toNativeSeparators(QDir::cleanPath(GetAppDir()))),
                        {}, PromptIcon::Warning);
        return false;
    // Acquired: what cut-off work left is cleared.  NoLockFile: a workspace
    // that takes no file, such as a read-only program folder, is still
    // shown; nobody can be known to save there alone.
    case SingleInstanceLock::Outcome::Acquired:
    case SingleInstanceLock::Outcome::NoLockFile: break;
    }
    LoadStdProfileSettings();
    m_pDoc = std::make_unique<CKeldoDoc>(*m_pPrompt);
    if (!CreateMainWindow())
        return false;
    if (arguments.isEmpty()) {
        m_pDoc->OnNewDocument();
    } else {
        // The stored configuration is read here too, so that writing it at
        // the end keeps the default genealogy and the auto-load choice.
        std::ignore = m_pDoc->ReadConfig();
        m_pDoc->ListTreeFiles();
        m_pDoc->OnOpenDocument(arguments.front());
        AddToRecentFileList(arguments.front());
    }
    m_pMainWnd->show();
    m_sessionEnd = std::make_unique<SessionEndSignals>();
    QObject::connect(m_sessionEnd.get(), &SessionEndSignals::SessionEnding, m_pMainWnd.get(),
                     &CMainFrame::OnSessionEnding);
    return true;
}

bool CKeldoApp::CreateMainWindow() {
    m_pMainWnd = std::make_unique<CMainFrame>(m_pDoc.get());
    if (!m_pMainWnd->LoadFrame()) {
        m_pMainWnd.reset();
        return false;
    }
    CMainFrame* frame = m_pMainWnd.get();
    QObject::connect(frame, &CMainFrame::FileNewCommand, frame, [this] { OnFileNew(); });
    QObject::connect(frame, &CMainFrame::AppAboutCommand, frame, [this] { OnAppAbout(); });
    frame->InitialUpdateFrame();
    return true;
}

void CKeldoApp::OnFileNew() {
    if (!m_pDoc->SaveModified())
        return;
    m_pDoc->SetDefaultTitle();
    m_pDoc->OnNewDocument();
}

void CKeldoApp::OnAppAbout() {
    CAboutDlg dialog(AboutBox::Keldo, *m_pPrompt, m_pMainWnd.get());
    ModalDialogs::Run(dialog);
}

int CKeldoApp::ExitInstance() {
    m_sessionEnd.reset();
    SaveStdProfileSettings();
    m_pMainWnd.reset(); // the view leaves the document first
    m_pDoc.reset();
    return 0;
}

void CKeldoApp::AddToRecentFileList(const QString& path) {
    m_recentFiles.removeAll(path);
    m_recentFiles.prepend(path);
    while (m_recentFiles.size() > kRecentFileCount)
        m_recentFiles.removeLast();
}

void CKeldoApp::LoadStdProfileSettings() {
    const QSettings settings(kSettingsKey, QStringLiteral("Keldo"));
    m_recentFiles.clear();
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString path = settings.value(RecentFileKey(i)).toString();
        if (!path.isEmpty())
            m_recentFiles.append(path);
    }
}

void CKeldoApp::SaveStdProfileSettings() const {
    QSettings settings(kSettingsKey, QStringLiteral("Keldo"));
    settings.remove(kRecentFileSection);
    for (int i = 0; i < m_recentFiles.size(); ++i)
        settings.setValue(RecentFileKey(i), m_recentFiles[i]);
}
