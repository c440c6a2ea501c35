#pragma once

#include "Workspace.h"

#include <QDialog>

class CKeldoDoc;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The genealogy manager "族谱管理": the genealogies of data/ by name, the
// creation of a new (empty) one, opening one, choosing the default one and
// the automatic opening at start.  It works on the document's values; the
// document is never null and must outlive the dialog.  Enter and Escape close it without further
// action; the close box keeps the auto-load choice.
class CGenealogyManagerDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD_GENEALOGY_MANAGER = 135;

    explicit CGenealogyManagerDlg(CKeldoDoc* document, QWidget* parent = nullptr);

    void OnNewGenealogy();
    void OnOpenGenealogy();
    void OnSetDefault();

    QListWidget* m_listGenealogies;
    CodePageText m_strNewName;
    bool m_bAutoLoadCheck = false;

    QLineEdit* NameEdit() const { return m_pNameEdit; }
    QCheckBox* AutoLoadBox() const { return m_pAutoLoad; }
    QPushButton* NewButton() const { return m_pNew; }
    QPushButton* OpenButton() const { return m_pOpen; }
    QPushButton* DefaultButton() const { return m_pDefault; }

protected:
    void closeEvent(QCloseEvent* event) override;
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

    CKeldoDoc* m_pDoc;
    QLineEdit* m_pNameEdit;
    QCheckBox* m_pAutoLoad;
    QPushButton* m_pNew;
    QPushButton* m_pOpen;
    QPushButton* m_pDefault;
};
