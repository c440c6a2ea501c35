#pragma once

#include "GenealogyBackups.h"
#include "Workspace.h"

#include <QDialog>
#include <QList>

class CKeldoDoc;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The genealogy manager "族谱管理": the genealogies of data/ by name, in
// Chinese order (GenealogyNameLess), the creation of a new (empty) one,
// which is opened and becomes the default one, opening one, choosing the default one, the automatic
// opening at start, and the selected genealogy's backups, newest first, one of which can be
// restored.  It works on the document's
// values; the document is never null and must outlive the dialog.  Enter
// in the name field makes the genealogy named, as the new-genealogy button
// does; elsewhere Enter and Escape close the dialog without further action.
// The close box keeps the auto-load choice.
class CGenealogyManagerDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD_GENEALOGY_MANAGER = 135;

    explicit CGenealogyManagerDlg(CKeldoDoc* document, QWidget* parent = nullptr);

    void OnNewGenealogy();
    void OnOpenGenealogy();
    void OnSetDefault();
    // After the user's yes, the selected backup replaces the selected
    // genealogy's files (GenealogyBackups::Restore).  The genealogy open in
    // the document is saved first, its database closed for the restore and
    // then opened again, restored or not, so the window shows what is on disk.
    void OnRestoreBackup();

    QListWidget* m_listGenealogies;
    QListWidget* m_listBackups;
    CodePageText m_strNewName;
    bool m_bAutoLoadCheck = false;

    QLineEdit* NameEdit() const { return m_pNameEdit; }
    QCheckBox* AutoLoadBox() const { return m_pAutoLoad; }
    QPushButton* NewButton() const { return m_pNew; }
    QPushButton* OpenButton() const { return m_pOpen; }
    QPushButton* DefaultButton() const { return m_pDefault; }
    QPushButton* RestoreButton() const { return m_pRestore; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void OnInitDialog();
    // The framework's data exchange: the controls' values into the members.
    void TakeControlValues();
    void ShowDefaultName();
    // The check as the document keeps it: 1 checked, 0 not.
    qint32 AutoLoadValue() const { return m_bAutoLoadCheck ? 1 : 0; }
    void Tell(const QString& text);
    QList<CodePageText> ListedNames() const;
    // The tree file of the genealogy selected; empty without a selection.
    QString SelectedTreePath() const;
    void ShowBackups();
    // Saves the document's tree, asking about changes that could not be
    // saved; false when the user cancels.
    [[nodiscard]] bool KeepDocumentChanges();
    void TellRestoreFailure(const QString& name, const BackupRestoring& restoring);

    CKeldoDoc* m_pDoc;
    QLineEdit* m_pNameEdit;
    QCheckBox* m_pAutoLoad;
    QPushButton* m_pNew;
    QPushButton* m_pOpen;
    QPushButton* m_pDefault;
    QPushButton* m_pRestore;
    QList<GenealogyBackup> m_backups; // the rows of m_listBackups
};
