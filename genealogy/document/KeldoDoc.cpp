#include "KeldoDoc.h"

#include "CodePage.h"
#include "DatabasePassword.h"
#include "DocumentFileTypes.h"
#include "PersonDatabase.h"
#include "PersonDatabaseMessages.h"
#include "PersonStore.h"
#include "Prompt.h"
#include "SysConfig.h"
#include "TreeFileList.h"
#include "Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <tuple>

CKeldoDoc::CKeldoDoc(Prompt& prompt)
    : m_szExamplesDir(QDir::currentPath() + QStringLiteral("/Examples")),
      m_strDatabasePassword(DatabasePasswordSetting()), m_prompt(prompt) {}

CKeldoDoc::~CKeldoDoc() {
    WriteConfigOrTell();
}

void CKeldoDoc::SetModifiedFlag(bool modified) {
    m_bModified = modified;
    if (modified)
        m_bSaveFailed = false; // a new change is worth a new try
}

bool CKeldoDoc::OnNewDocument() {
    std::ignore = ReadConfig(); // without one the defaults stay
    ListTreeFiles();
    if (m_bAutoLoad == 0)
        return true;
    for (const QString& path : QStringList(m_treeFiles)) {
        if (codepage::Encode(FileTitleOf(path)) == m_strDefaultName) {
            m_strTreePath = path;
            OpenGenealogy();
        }
    }
    return true;
}

bool CKeldoDoc::OnOpenDocument(const QString& path) {
    if (SaveModified()) {
        m_strTreePath = path;
        OpenGenealogy();
        SetTitle(QFileInfo(path).fileName());
    }
    return true;
}

bool CKeldoDoc::SaveModified() {
    if (!IsModified())
        return true;
    const QString question =
        QStringLiteral("File %1 has changed.\nDo you want to save the changes?").arg(GetTitle());
    const PromptAnswer answer = [&] {
        const QScopedValueRollback asking(m_bSaveUnderWay, true);
        return m_prompt.Ask(question, {}, PromptButtons::YesNoCancel, PromptIcon::Warning);
    }();
    if (answer == PromptAnswer::Cancel)
        return false;
    if (answer == PromptAnswer::No) {
        SetModifiedFlag(false);
        return true;
    }
    OnFileSave();
    return !IsModified();
}

void CKeldoDoc::DeletePersonRecord(qint32 personId) {
    CPersonStore::Delete(m_db.m_connection, personId);
}

void CKeldoDoc::DeletePersonRecords(const std::vector<qint32>& personIds) {
    CPersonStore::Delete(m_db.m_connection, personIds);
}

qint32 CKeldoDoc::LargestPersonId() {
    return CPersonStore::LargestId(m_db.m_connection);
}

void CKeldoDoc::OpenGenealogy() {
    if (m_strTreePath.isEmpty())
        return;
    const DocumentFileType& type = FileTypeOf(m_strTreePath);
    if (m_titleListener)
        m_titleListener(QStringLiteral("Morva族谱 - %1").arg(FileTitleOf(m_strTreePath)));
    m_bSaveFailed = false;
    UpdateAllViews(type.loadHint);
    m_strDatabasePath = DatabasePathOf(m_strTreePath);
    const PersonDatabaseOutcome outcome =
        OpenPersonDatabase(m_db, m_strDatabasePath, m_strDatabasePassword);
    TellPersonDatabaseOutcome(m_prompt, outcome);
}

void CKeldoDoc::SaveTreeFile() {
    if (m_bSaveUnderWay || !IsModified() || m_strTreePath.isEmpty() || m_bSaveFailed)
        return;
    if (!WriteTree()) {
        m_bModified = true; // the changes are still only in the tree
        m_bSaveFailed = true;
    }
}

void CKeldoDoc::OnFileSave() {
    m_bSaveFailed = false; // the user asks again: try again
    if (m_strTreePath.isEmpty())
        OnFileSaveAs();
    else
        SaveTreeFile();
}

void CKeldoDoc::OnFileSaveAs() {
    const std::optional<QString> chosen = ChooseTreeFile(FileDialogKind::SaveAs);
    if (!chosen)
        return;
    const QString previous = m_strTreePath;
    const bool wasModified = IsModified();
    m_strTreePath = *chosen;
    if (WriteTree()) {
        m_bSaveFailed = false;
        return;
    }
    // No file was made: the genealogy stays where it was, with its changes,
    // and the periodic save goes on with the old path.
    m_strTreePath = previous;
    m_bModified = wasModified;
}

void CKeldoDoc::OnFileOpen() {
    if (!SaveModified())
        return;
    const std::optional<QString> chosen = ChooseTreeFile(FileDialogKind::Open);
    if (!chosen)
        return;
    m_strTreePath = *chosen;
    OpenGenealogy();
}

bool CKeldoDoc::ReadConfig() {
    const std::optional<SysConfig> config = ReadSysConfigFile(ConfigFilePath(GetAppDir()));
    if (!config)
        return false;
    m_bAutoLoad = config->autoLoad;
    m_strDefaultName = config->defaultName;
    return true;
}

bool CKeldoDoc::WriteConfig() {
    return WriteSysConfigFile(ConfigFolder(GetAppDir()), {m_bAutoLoad, m_strDefaultName});
}

void CKeldoDoc::WriteConfigOrTell() {
    if (!WriteConfig())
        m_prompt.Tell(QStringLiteral("无法保存配置文件%1！").arg(ConfigFilePath(GetAppDir())));
}

void CKeldoDoc::ListTreeFiles() {
    m_treeFiles = ::ListTreeFiles(DataFolder(GetAppDir()));
}

// Sends the save hint of the path's type; true when a view wrote the whole
// tree.  The document is unmodified afterwards only then.
bool CKeldoDoc::WriteTree() {
    const QScopedValueRollback underWay(m_bSaveUnderWay, true);
    m_bTreeWritten = false;
    UpdateAllViews(FileTypeOf(m_strTreePath).saveHint);
    if (m_bTreeWritten)
        m_bModified = false;
    return m_bTreeWritten;
}

std::optional<QString> CKeldoDoc::ChooseTreeFile(FileDialogKind kind) {
    FileChoiceRequest request;
    request.kind = kind;
    request.title =
        request.kind == FileDialogKind::Open ? QStringLiteral("Open") : QStringLiteral("Save As");
    request.filters = BuildFilter();
    request.initialFolder = m_szExamplesDir;
    request.defaultSuffix = QStringLiteral("tre");
    request.delimiter = &m_szDelimiter;
    request.delimitedFilter = kDelimitedFilterIndex;
    return m_prompt.ChooseFile(request);
}
