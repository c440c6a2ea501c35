/*
 * Lets the user create and open genealogies, choose the default one and restore backups. Rows hold
 * only titles, so a selected row is matched back to a path in the document's m_treeFiles. Handlers
 * that need the name field or the tick box call TakeControlValues first, then put their results
 * into the document. Before another tree replaces the open one, KeepDocumentChanges has to agree.
 * Restoring relies on m_backups and the backup list having the same order.
 */
#include "GenealogyManagerDlg.h"

#include "CodePage.h"
#include "GenealogyCreation.h"
#include "GenealogyCreationMessage.h"
#include "GenealogyNameOrder.h"
#include "KeldoDoc.h"
#include "Prompt.h"
#include "TreeItemList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kAutoLoadText = QStringLiteral("启动时默认加载文件:");

// The time is shown to the second, so a sequence above 1 is added to tell rows apart: the second
// backup of 10:20:30 ends in "10:20:30 (2)".
QString BackupText(const GenealogyBackup& backup) {
    const QString taken = backup.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return backup.sequence == 1 ? taken : QStringLiteral("%1 (%2)").arg(taken).arg(backup.sequence);
}

// Compares path text after making both absolute and removing "." and "..". The disk is not asked,
// so two links to one file count as different.
bool SameFile(const QString& a, const QString& b) {
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// A row of the genealogy list, which keeps its rows in Chinese order.
class GenealogyListItem : public QListWidgetItem {
public:
    explicit GenealogyListItem(const QString& name) : QListWidgetItem(name) {}
    // The sorted list widget orders its rows through this operator, so rows are added as
    // GenealogyListItem. Row numbers therefore do not match positions in m_treeFiles.
    bool operator<(const QListWidgetItem& other) const override {
        return GenealogyNameLess(text(), other.text());
    }
};

bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

QPushButton* PlainButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false); // Enter closes the dialog, as OK would
    return button;
}

} // namespace

CGenealogyManagerDlg::CGenealogyManagerDlg(CKeldoDoc* document, QWidget* parent)
    : QDialog(parent), m_listGenealogies(new QListWidget(this)),
      m_listBackups(new QListWidget(this)), m_pDoc(document), m_pNameEdit(new QLineEdit(this)),
      m_pAutoLoad(new QCheckBox(QStringLiteral("启动时自动加载族谱"), this)),
      m_pNew(PlainButton(QStringLiteral("新建族谱"), this)),
      m_pOpen(PlainButton(QStringLiteral("打开族谱"), this)),
      m_pDefault(PlainButton(QStringLiteral("设为默认启动"), this)),
      m_pRestore(PlainButton(QStringLiteral("恢复备份"), this)) {
    setWindowTitle(QStringLiteral("族谱管理"));
    BuildControls();
    connect(m_pNew, &QPushButton::clicked, this, &CGenealogyManagerDlg::OnNewGenealogy);
    connect(m_pOpen, &QPushButton::clicked, this, &CGenealogyManagerDlg::OnOpenGenealogy);
    connect(m_pDefault, &QPushButton::clicked, this, &CGenealogyManagerDlg::OnSetDefault);
    connect(m_listGenealogies, &QListWidget::itemDoubleClicked, this,
            &CGenealogyManagerDlg::OnOpenGenealogy);
    connect(m_listGenealogies, &QListWidget::itemSelectionChanged, this,
            &CGenealogyManagerDlg::ShowBackups);
    connect(m_pRestore, &QPushButton::clicked, this, &CGenealogyManagerDlg::OnRestoreBackup);
    // Restore can be pressed only while a backup is selected. Incomplete backups cannot be
    // selected, so they never enable it.
    connect(m_listBackups, &QListWidget::itemSelectionChanged, this,
            [this] { m_pRestore->setEnabled(!m_listBackups->selectedItems().isEmpty()); });
    m_pNameEdit->installEventFilter(this);
    // Comes last because it fills the widgets that BuildControls has set up.
    OnInitDialog();
}

void CGenealogyManagerDlg::BuildControls() {
    m_listGenealogies->setSortingEnabled(true);
    m_listGenealogies->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_listGenealogies, 0, 0, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("族谱名称"), this), 0, 1);
    grid->addWidget(m_pNameEdit, 1, 1);
    grid->addWidget(m_pNew, 2, 1);
    grid->addWidget(m_pOpen, 3, 1);
    grid->addWidget(m_pDefault, 4, 1);
    m_listBackups->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pRestore->setEnabled(false);
    grid->addWidget(new QLabel(QStringLiteral("备份（新的在前）"), this), 0, 2);
    grid->addWidget(m_listBackups, 1, 2, 3, 1);
    grid->addWidget(m_pRestore, 4, 2);
    grid->addWidget(m_pAutoLoad, 5, 0, 1, 3);
}

void CGenealogyManagerDlg::OnInitDialog() {
    for (const QString& path : m_pDoc->m_treeFiles)
        m_listGenealogies->addItem(new GenealogyListItem(FileTitleOf(path)));
    m_bAutoLoadCheck = m_pDoc->m_bAutoLoad != 0;
    ShowDefaultName();
    m_pNameEdit->setText(codepage::Decode(m_strNewName));
    m_pAutoLoad->setChecked(m_bAutoLoadCheck);
}

// Until this runs, m_strNewName and m_bAutoLoadCheck hold older values than the controls show.
void CGenealogyManagerDlg::TakeControlValues() {
    m_strNewName = codepage::Encode(m_pNameEdit->text());
    m_bAutoLoadCheck = m_pAutoLoad->isChecked();
}

// The default name is part of the tick box's label, so this has to be called after each change to
// m_strDefaultName.
void CGenealogyManagerDlg::ShowDefaultName() {
    m_pAutoLoad->setText(kAutoLoadText + codepage::Decode(m_pDoc->m_strDefaultName));
}

void CGenealogyManagerDlg::OnNewGenealogy() {
    TakeControlValues();
    const GenealogyCreation creation =
        CreateGenealogy(GetAppDir(), m_strNewName, TreeItemList(), ListedNames());
    // A name whose file cannot be made is told and not listed: a listed
    // genealogy without a file would open nothing.
    if (!creation.ok()) {
        Tell(GenealogyCreationMessage(creation));
        return;
    }
    // The path and the row are added together: a row whose path is not in m_treeFiles could be
    // neither opened nor restored.
    m_pDoc->m_treeFiles.append(creation.treePath);
    m_listGenealogies->addItem(new GenealogyListItem(codepage::Decode(m_strNewName)));
    m_pNameEdit->clear(); // made: the field is ready for another name
    // A genealogy is made to be filled: it is opened at once and from now
    // on at start, unless the user keeps the open one's unsaved changes.
    if (!KeepDocumentChanges())
        return;
    // OpenGenealogy takes no path, so the tree path has to be set before it.
    m_pDoc->SetTreePath(creation.treePath);
    m_pDoc->OpenGenealogy();
    m_pDoc->m_strDefaultName = m_strNewName;
    m_pDoc->m_bAutoLoad = AutoLoadValue();
    ShowDefaultName();
    m_pDoc->WriteConfigOrTell();
}

// A name shown is taken even when its file has gone since.
QList<CodePageText> CGenealogyManagerDlg::ListedNames() const {
    QList<CodePageText> names;
    for (int row = 0; row < m_listGenealogies->count(); ++row)
        names.append(codepage::Encode(m_listGenealogies->item(row)->text()));
    return names;
}

// Opening is optional: with no row selected, the auto-load choice is still written and the dialog
// closes.
void CGenealogyManagerDlg::OnOpenGenealogy() {
    TakeControlValues();
    m_pDoc->m_bAutoLoad = AutoLoadValue();
    if (const QListWidgetItem* selected = m_listGenealogies->currentItem();
        selected && selected->isSelected()) {
        // The loop walks a copy, so a change to m_treeFiles while a genealogy opens cannot disturb
        // it.
        for (const QString& path : QStringList(m_pDoc->m_treeFiles)) {
            if (FileTitleOf(path) != selected->text())
                continue;
            // Cancelling leaves the dialog open and skips writing the configuration.
            if (!KeepDocumentChanges())
                return;
            m_pDoc->SetTreePath(path);
            m_pDoc->OpenGenealogy();
        }
    }
    m_pDoc->WriteConfigOrTell();
    accept();
}

// False means the caller must stop before it touches the open tree. The save comes first, so that
// the user is asked only about what it could not keep.
bool CGenealogyManagerDlg::KeepDocumentChanges() {
    m_pDoc->SaveTreeFile();
    // Changes the save did not keep (no tree path, or a failed write) are
    // the user's to keep or drop.
    return m_pDoc->SaveModified();
}

QString CGenealogyManagerDlg::SelectedTreePath() const {
    const QListWidgetItem* selected = m_listGenealogies->currentItem();
    // The list can have a current item that is not selected, so both are checked.
    if (!selected || !selected->isSelected())
        return {};
    // Matches by title because the sorted rows have an order of their own; the first path with
    // that title wins.
    for (const QString& path : m_pDoc->m_treeFiles) {
        if (FileTitleOf(path) == selected->text())
            return path;
    }
    return {};
}

// Each backup adds exactly one row, incomplete ones too, and this list is not sorted. Row i is
// therefore m_backups[i], which OnRestoreBackup depends on; skipping a backup here would make it
// restore the wrong one.
void CGenealogyManagerDlg::ShowBackups() {
    const QString treePath = SelectedTreePath();
    m_backups = treePath.isEmpty() ? QList<GenealogyBackup>() : GenealogyBackups(treePath).List();
    m_listBackups->clear();
    for (const GenealogyBackup& backup : m_backups) {
        if (backup.IsComplete()) {
            m_listBackups->addItem(BackupText(backup));
            continue;
        }
        // Listed, for its bytes are kept, but never restored.
        auto* item = new QListWidgetItem(
            BackupText(backup) + (backup.databasePath.isEmpty()
                                      ? QStringLiteral("（不完整：没有人员数据库，不能恢复）")
                                      : QStringLiteral("（不完整：没有族谱文件，不能恢复）")));
        item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        m_listBackups->addItem(item);
    }
}

void CGenealogyManagerDlg::OnRestoreBackup() {
    const QString treePath = SelectedTreePath();
    const int row = m_listBackups->currentRow();
    // currentRow is -1 when there is no current row, so the range is checked before item(row) is
    // used.
    if (treePath.isEmpty() || row < 0 || row >= m_backups.size() ||
        !m_listBackups->item(row)->isSelected())
        return;
    const QString name = FileTitleOf(treePath);
    const QString question =
        QStringLiteral("恢复备份将替换族谱“%1”的当前数据（当前数据会先备份）。确定恢复？")
            .arg(name);
    if (m_pDoc->GetPrompt().Ask(question, {}, PromptButtons::YesNo, PromptIcon::Question) !=
        PromptAnswer::Yes)
        return;
    // Only a restore into the open genealogy has to save, close and reopen it; for another one the
    // open tree is left alone.
    const bool isOpen = !m_pDoc->TreePath().isEmpty() && SameFile(m_pDoc->TreePath(), treePath);
    if (isOpen) {
        // Saving before the restore puts the latest changes into the files, so the backup of the
        // current data includes them.
        if (!KeepDocumentChanges())
            return;
        // The database is closed first so that its file is not in use while the restore replaces
        // it.
        m_pDoc->Database().Close();
    }
    const BackupRestoring restoring = GenealogyBackups(treePath).Restore(m_backups[row]);
    // Reopens after a failed restore as well, because the database was closed above.
    if (isOpen)
        m_pDoc->OpenGenealogy();
    if (restoring.outcome != BackupRestored::Restored)
        TellRestoreFailure(name, restoring);
    // The restore may have added a backup of the earlier data, so the list is read again.
    ShowBackups();
}

// Call this only when the outcome is not Restored, since the last branch takes any other value as
// a failed restore. The messages differ in where the user's data now is: untouched in the first
// two cases, in the newest backup in the last.
void CGenealogyManagerDlg::TellRestoreFailure(const QString& name,
                                              const BackupRestoring& restoring) {
    if (restoring.outcome == BackupRestored::Incomplete)
        Tell(QStringLiteral("这个备份不完整，没有恢复：族谱“%1”的数据没有改动。").arg(name));
    else if (restoring.outcome == BackupRestored::PriorBackupFailed)
        Tell(QStringLiteral("无法备份族谱“%1”的当前数据：%2\n备份没有恢复。")
                 .arg(name, restoring.failure.Describe()));
    else
        Tell(QStringLiteral("无法恢复族谱“%1”的备份：%2\n恢复前的数据在最新的备份中。")
                 .arg(name, restoring.failure.Describe()));
}

// Changes the default name in the document and on the label; this handler does not write the
// configuration itself.
void CGenealogyManagerDlg::OnSetDefault() {
    TakeControlValues();
    const QListWidgetItem* selected = m_listGenealogies->currentItem();
    if (!selected || !selected->isSelected())
        return;
    m_pDoc->m_strDefaultName = codepage::Encode(selected->text());
    ShowDefaultName();
}

// Closing the window copies the tick box into the document, which keyPressEvent does not do.
void CGenealogyManagerDlg::closeEvent(QCloseEvent* event) {
    TakeControlValues();
    m_pDoc->m_bAutoLoad = AutoLoadValue();
    QDialog::closeEvent(event); // closes as Cancel
}

// Enter after typing a name meant "make it": closing the dialog lost the
// name typed.
bool CGenealogyManagerDlg::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested before the cast, which is valid only for key events.
    if (watched == m_pNameEdit && event->type() == QEvent::KeyPress &&
        IsEnter(*static_cast<QKeyEvent*>(event))) {
        OnNewGenealogy();
        // Returning true ends the key here. Passed on, Enter could reach keyPressEvent and close
        // the dialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CGenealogyManagerDlg::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(*event)) {
        accept(); // the default OK: nothing more happens
        return;
    }
    QDialog::keyPressEvent(event); // Escape: reject, nothing kept
}

void CGenealogyManagerDlg::Tell(const QString& text) {
    m_pDoc->GetPrompt().Tell(text);
}
