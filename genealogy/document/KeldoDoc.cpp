#include "KeldoDoc.h"

#include "CodePage.h"
#include "DatabasePassword.h"
#include "GenealogyBackups.h"
#include "PersonDatabase.h"
#include "PersonDatabaseMessages.h"
#include "PersonStore.h"
#include "Prompt.h"
#include "SysConfig.h"
#include "TreeFileList.h"
#include "TreeFileMessages.h"
#include "TreeFormats.h"
#include "Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <tuple>
#include <utility>

namespace {

// A failure of the file itself has a cause the user can act on (a full
// disk, a folder he may not write); the others tell what the tree holds
// that no file takes.
bool IsFileFailure(const TreeFileStatus& status) {
    switch (status.error()) {
    case TTE_OPEN:
    case TTE_READ:
    case TTE_WRITE:
    case TTE_CLOSE:
    case TTE_NOT_A_FILE: return true;
    default: return false;
    }
}

QString SaveFailureCause(const Genealogy::TreeSaving& saving) {
    return IsFileFailure(saving.status) ? FileFailureCause(saving.status) : saving.message;
}

} // namespace

CKeldoDoc::CKeldoDoc(Prompt& prompt)
    : m_strDatabasePassword(DatabasePasswordSetting()), m_prompt(prompt), m_genealogy(prompt) {
    m_genealogy.SetCalendarPath(RecordDates::FileBeside(GetProgramDir()));
    m_genealogy.SetUnsavedChangesQuestion([this] { return SaveModified(); });
}

CKeldoDoc::~CKeldoDoc() {
    WriteConfigOrTell();
}

void CKeldoDoc::SetModifiedFlag(bool modified) {
    m_genealogy.SetModified(modified);
    if (!modified)
        NoteSaved(); // nothing is left to save
}

bool CKeldoDoc::OnNewDocument() {
    std::ignore = ReadConfig(); // without one the defaults stay
    ListTreeFiles();
    if (m_bAutoLoad == 0)
        return true;
    for (const QString& path : QStringList(m_treeFiles)) {
        if (codepage::Encode(FileTitleOf(path)) == m_strDefaultName) {
            SetTreePath(path);
            OpenGenealogy();
        }
    }
    return true;
}

bool CKeldoDoc::OnOpenDocument(const QString& path) {
    if (SaveModified()) {
        SetTreePath(path);
        OpenGenealogy();
        SetTitle(QFileInfo(path).fileName());
    }
    return true;
}

bool CKeldoDoc::SaveModified() {
    if (!IsModified())
        return true;
    const QString question = QStringLiteral("族谱“%1”已经修改。\n要保存修改吗？").arg(GetTitle());
    const PromptAnswer answer = [&] {
        const QScopedValueRollback asking(m_bAskingToSave, true);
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

AppliedChange CKeldoDoc::Undo() {
    const AppliedChange change = m_genealogy.History().Undo();
    if (change.treeChanged)
        SetModifiedFlag();
    return change;
}

AppliedChange CKeldoDoc::Redo() {
    const AppliedChange change = m_genealogy.History().Redo();
    if (change.treeChanged)
        SetModifiedFlag();
    return change;
}

void CKeldoDoc::OpenGenealogy() {
    if (TreePath().isEmpty())
        return;
    // A FIFO in place of the file used to hang the start with no window; a
    // folder or a device is no tree file either.
    if (const QFileInfo file(TreePath()); file.exists() && !file.isFile()) {
        m_prompt.Tell(QStringLiteral("“%1”不是普通文件，不能作为族谱打开。")
                          .arg(QDir::toNativeSeparators(TreePath())));
        CloseGenealogy();
        return;
    }
    BackUpGenealogy();
    ClearSaveFailure();
    ShowTitle();
    m_strDatabasePath = DatabasePathOf(TreePath());
    const QString treePath = TreePath();
    if (!CGenealogyDatabase::FileExists(m_strDatabasePath) && OfferDatabaseBackupOf(treePath))
        return; // opened again, restored
    const Genealogy::Opening opening = m_genealogy.Open(m_strDatabasePath, m_strDatabasePassword);
    if (!opening.treeRead) {
        CloseGenealogy();
        OfferBackupOf(treePath);
        return;
    }
    TellPersonDatabaseOutcome(m_prompt, opening.database);
    TellReadOnlyDatabase(m_prompt, opening.database, Database().m_connection);
}

void CKeldoDoc::CloseGenealogy() {
    m_genealogy.Close();
    m_strDatabasePath.clear();
    ClearSaveFailure();
    if (m_titleListener)
        m_titleListener({});
}

// The file that did not read is left as it is (the backup of this opening
// holds its bytes too); the newest backup whose tree reads may take its
// place, after the question.
void CKeldoDoc::OfferBackupOf(const QString& treePath) {
    const QString name = FileTitleOf(treePath);
    const std::optional<GenealogyBackup> readable = GenealogyBackups(treePath).NewestReadable();
    if (!readable) {
        m_prompt.Tell(
            QStringLiteral("族谱“%1”的族谱文件读不出，没有打开，也没有改动它。").arg(name));
        return;
    }
    const QString question =
        QStringLiteral("族谱“%1”的族谱文件读不出，没有打开，也没有改动它。\n"
                       "要恢复%2的备份吗？（当前的文件会先备份）")
            .arg(name, readable->taken.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (m_prompt.Ask(question, {}, PromptButtons::YesNo, PromptIcon::Warning) == PromptAnswer::Yes)
        std::ignore = RestoreAndOpen(treePath, *readable);
}

// A database that went missing was made again empty without a word, and
// every detail seemed gone.  Only a genealogy whose backups had a database
// is asked about: a tree file laid into data/ by hand gets its first one.
bool CKeldoDoc::OfferDatabaseBackupOf(const QString& treePath) {
    const std::optional<GenealogyBackup> complete = GenealogyBackups(treePath).NewestReadable();
    if (!complete)
        return false;
    const QString question =
        QStringLiteral(
            "族谱“%1”的人员数据库%2不见了，不恢复的话将新建一个空的，人员资料都是空白。\n"
            "要恢复%3的备份吗？（族谱文件和人员数据库一起恢复，当前的族谱文件会先备份）")
            .arg(FileTitleOf(treePath), QDir::toNativeSeparators(DatabasePathOf(treePath)),
                 complete->taken.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    const PromptAnswer answer = [&] {
        // The tree shown is still the previous genealogy's: no save may
        // write it under the path of this one.
        const QScopedValueRollback asking(m_bSaveUnderWay, true);
        return m_prompt.Ask(question, {}, PromptButtons::YesNo, PromptIcon::Warning);
    }();
    return answer == PromptAnswer::Yes && RestoreAndOpen(treePath, *complete);
}

bool CKeldoDoc::RestoreAndOpen(const QString& treePath, const GenealogyBackup& backup) {
    const BackupRestoring restoring = GenealogyBackups(treePath).Restore(backup);
    if (restoring.outcome != BackupRestored::Restored) {
        m_prompt.Tell(QStringLiteral("无法恢复族谱“%1”的备份：%2")
                          .arg(FileTitleOf(treePath), restoring.failure.Describe()));
        return false;
    }
    SetTreePath(treePath);
    OpenGenealogy();
    return true;
}

// Before anything of the session can write the files.  A failure costs
// only this backup, so it never stops the opening; and a rotation that
// could not remove an old backup keeps one too many until the next open.
void CKeldoDoc::BackUpGenealogy() {
    if (!GenealogyBackups::IsWorkspaceGenealogy(GetAppDir(), TreePath()))
        return;
    const GenealogyBackups backups(TreePath());
    const BackupMaking making = backups.Make();
    if (making.outcome != BackupMade::Failed) {
        std::ignore = backups.Rotate(BackupKeepSetting());
        return;
    }
    if (m_bBackupFailureTold)
        return;
    m_bBackupFailureTold = true;
    m_prompt.Tell(QStringLiteral("无法备份族谱“%1”：%2\n工作不受影响，但本次没有备份。")
                      .arg(FileTitleOf(TreePath()), making.failure.Describe()));
}

void CKeldoDoc::SaveTreeFile() {
    SaveTree(true);
}

void CKeldoDoc::SaveTreeFileUntold() {
    SaveTree(false);
}

// A save that failed is tried at every call, for the disk may have room
// again or the folder may have become writable.
void CKeldoDoc::SaveTree(bool mayTell) {
    // Behind the question only a save that tells nothing runs: the end of
    // the session, which must not lose the changes the question is about.
    if (m_bSaveUnderWay || (m_bAskingToSave && mayTell) || TreePath().isEmpty())
        return;
    if (!IsModified()) { // saved otherwise, or the changes were given up
        NoteSaved();
        return;
    }
    // Only over the write: behind the message of a failure the periodic
    // save goes on trying, quietly, while the message waits for the user.
    const Genealogy::TreeSaving saving = [&] {
        const QScopedValueRollback underWay(m_bSaveUnderWay, true);
        return m_genealogy.SaveTreeUntold(TreeTypeOfPath(TreePath()));
    }();
    if (saving.status.ok())
        NoteSaved();
    else
        NoteSaveFailure(saving, mayTell);
}

// The window shows the failure before its message, which waits for the
// user; the tries after the first one of a run are shown, not told.
void CKeldoDoc::NoteSaveFailure(const Genealogy::TreeSaving& saving, bool mayTell) {
    const bool firstOfRun = !SaveFails();
    // Once: the tries behind this message are not the user's.
    const bool asked = std::exchange(m_bTellSaveFailure, false);
    if (const QString cause = SaveFailureCause(saving); cause != m_saveFailureCause) {
        m_saveFailureCause = cause;
        if (firstOfRun)
            ShowTitle();
        if (m_saveListener)
            m_saveListener(cause);
    }
    if (!mayTell || !(firstOfRun || asked))
        return;
    const QString failure = IsFileFailure(saving.status)
                                ? QStringLiteral("无法保存族谱文件%1：%2。")
                                      .arg(QDir::toNativeSeparators(TreePath()), m_saveFailureCause)
                                : saving.message;
    m_prompt.Tell(failure + QStringLiteral("\n改动都还在，程序会定时再试；保存成功之前，"
                                           "标题上标着“未保存”。"));
}

void CKeldoDoc::NoteSaved() {
    if (!SaveFails())
        return;
    ClearSaveFailure();
    ShowTitle();
}

void CKeldoDoc::ClearSaveFailure() {
    if (!SaveFails())
        return;
    m_saveFailureCause.clear();
    if (m_saveListener)
        m_saveListener({});
}

void CKeldoDoc::ShowTitle() {
    if (!m_titleListener)
        return;
    QString title = QStringLiteral("Morva族谱 - %1").arg(FileTitleOf(TreePath()));
    if (SaveFails())
        title += QStringLiteral("（未保存）");
    m_titleListener(title);
}

void CKeldoDoc::OnFileSave() {
    const QScopedValueRollback asked(m_bTellSaveFailure, true);
    if (TreePath().isEmpty())
        OnFileSaveAs();
    else
        SaveTreeFile();
}

void CKeldoDoc::OnFileSaveAs() {
    const std::optional<QString> chosen = ChooseTreeFile(FileDialogKind::SaveAs);
    if (!chosen)
        return;
    const QString previous = TreePath();
    const bool wasModified = IsModified();
    SetTreePath(*chosen);
    const bool written = WriteTree();
    if (written && previous.isEmpty())
        return; // the untitled tree has its file now
    // An open genealogy stays where it is, with its database: the file
    // written is a copy, often in a format that keeps no person ids, which
    // the periodic save must not go on writing in place of the genealogy.
    // When no file was made its changes are still to be saved as well.
    SetTreePath(previous);
    m_genealogy.SetModified(wasModified);
}

void CKeldoDoc::OnFileOpen() {
    if (!SaveModified())
        return;
    const std::optional<QString> chosen = ChooseTreeFile(FileDialogKind::Open);
    if (!chosen)
        return;
    SetTreePath(*chosen);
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

// True when the whole tree was written in the format of its path; the
// document is unmodified afterwards only then.
bool CKeldoDoc::WriteTree() {
    const QScopedValueRollback underWay(m_bSaveUnderWay, true);
    return m_genealogy.SaveTree(TreeTypeOfPath(TreePath()));
}

std::optional<QString> CKeldoDoc::ChooseTreeFile(FileDialogKind kind) {
    FileChoiceRequest request;
    request.kind = kind;
    request.title =
        request.kind == FileDialogKind::Open ? QStringLiteral("打开") : QStringLiteral("另存为");
    request.filters = TreeFileFilters();
    // Not an Examples folder of the current directory: that one is seldom
    // there, and the dialog then offered its name as the file to write.
    request.initialFolder = DataFolder(GetAppDir());
    request.defaultSuffix = QStringLiteral("tre");
    request.delimiter = &Delimiter();
    request.delimitedFilter = kDelimitedFilterIndex;
    return m_prompt.ChooseFile(request);
}

const RecordDates* CKeldoDoc::DatesFor(const QString& what) {
    const RecordDates* dates = Dates();
    if (!dates)
        m_prompt.Tell(QStringLiteral("找不到历表文件 Convert/calendar.dat，无法%1。").arg(what));
    return dates;
}
