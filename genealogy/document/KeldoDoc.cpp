#include "KeldoDoc.h"

#include "CodePage.h"
#include "DatabasePassword.h"
#include "DocumentFileTypes.h"
#include "GenealogyBackups.h"
#include "PersonDatabase.h"
#include "PersonDatabaseMessages.h"
#include "PersonStore.h"
#include "Prompt.h"
#include "SysConfig.h"
#include "TreeFileList.h"
#include "Workspace.h"

#include <QFileInfo>
#include <QScopedValueRollback>

#include <tuple>

CKeldoDoc::CKeldoDoc(Prompt& prompt)
    : m_strDatabasePassword(DatabasePasswordSetting()), m_prompt(prompt) {}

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

bool CKeldoDoc::DeletePersonRecords(const std::vector<qint32>& personIds) {
    return m_history.DeletePersonRecords(personIds);
}

AppliedChange CKeldoDoc::Undo() {
    const AppliedChange change = m_history.Undo();
    if (change.treeChanged)
        SetModifiedFlag();
    return change;
}

AppliedChange CKeldoDoc::Redo() {
    const AppliedChange change = m_history.Redo();
    if (change.treeChanged)
        SetModifiedFlag();
    return change;
}

std::optional<int32_t> CKeldoDoc::BirthDay(qint32 personId) {
    PersonFields fields;
    const RecordDates* dates = Dates();
    if (!dates ||
        CPersonStore::Load(m_db.m_connection, personId, fields) != CPersonStore::LoadOutcome::Found)
        return std::nullopt;
    const RecordDate birth = dates->Read(fields.birth);
    return birth.IsKnown() ? std::optional(birth.firstJdn) : std::nullopt;
}

const RecordDates* CKeldoDoc::Dates() {
    if (!m_bDatesLoaded) {
        m_bDatesLoaded = true;
        m_pDates = RecordDates::Load(m_strCalendarPath);
    }
    return m_pDates.get();
}

void CKeldoDoc::SetCalendarPath(const QString& path) {
    m_strCalendarPath = path;
    m_pDates.reset();
    m_bDatesLoaded = false;
}

qint32 CKeldoDoc::LargestPersonId() {
    if (!m_bOpeningTree)
        return CPersonStore::LargestId(m_db.m_connection);
    if (!m_nOpeningLargestId) {
        CGenealogyDatabase opening;
        m_nOpeningLargestId = opening.Open(m_strDatabasePath, m_strDatabasePassword)
                                  ? CPersonStore::LargestId(opening.m_connection)
                                  : 0;
    }
    return *m_nOpeningLargestId;
}

void CKeldoDoc::OpenGenealogy() {
    if (m_strTreePath.isEmpty())
        return;
    BackUpGenealogy();
    const DocumentFileType& type = FileTypeOf(m_strTreePath);
    if (m_titleListener)
        m_titleListener(QStringLiteral("Morva族谱 - %1").arg(FileTitleOf(m_strTreePath)));
    m_bSaveFailed = false;
    m_history.Clear(); // its steps belong to the tree that goes now
    // The tree loads while the previous genealogy's database is still open,
    // for the panel stores the person it shows there as the old nodes go;
    // the ids the load gives must yet be free in the database that follows.
    m_strDatabasePath = DatabasePathOf(m_strTreePath);
    m_bOpeningTree = true;
    m_nOpeningLargestId.reset();
    UpdateAllViews(type.loadHint);
    m_bOpeningTree = false;
    const PersonDatabaseOutcome outcome =
        OpenPersonDatabase(m_db, m_strDatabasePath, m_strDatabasePassword);
    TellPersonDatabaseOutcome(m_prompt, outcome);
}

// Before anything of the session can write the files.  A failure costs
// only this backup, so it never stops the opening; and a rotation that
// could not remove an old backup keeps one too many until the next open.
void CKeldoDoc::BackUpGenealogy() {
    if (!GenealogyBackups::IsWorkspaceGenealogy(GetAppDir(), m_strTreePath))
        return;
    const GenealogyBackups backups(m_strTreePath);
    const BackupMaking making = backups.Make();
    if (making.outcome != BackupMade::Failed) {
        std::ignore = backups.Rotate(BackupKeepSetting());
        return;
    }
    if (m_bBackupFailureTold)
        return;
    m_bBackupFailureTold = true;
    m_prompt.Tell(QStringLiteral("无法备份族谱“%1”：%2\n工作不受影响，但本次没有备份。")
                      .arg(FileTitleOf(m_strTreePath), making.failure.Describe()));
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
    const bool written = WriteTree();
    if (written && previous.isEmpty()) {
        m_bSaveFailed = false;
        return; // the untitled tree has its file now
    }
    // An open genealogy stays where it is, with its database: the file
    // written is a copy, often in a format that keeps no person ids, which
    // the periodic save must not go on writing in place of the genealogy.
    // When no file was made its changes are still to be saved as well.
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
    // Not an Examples folder of the current directory: that one is seldom
    // there, and the dialog then offered its name as the file to write.
    request.initialFolder = DataFolder(GetAppDir());
    request.defaultSuffix = QStringLiteral("tre");
    request.delimiter = &m_szDelimiter;
    request.delimitedFilter = kDelimitedFilterIndex;
    return m_prompt.ChooseFile(request);
}
