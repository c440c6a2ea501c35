#pragma once

#include <QByteArray>
#include <QDialog>

class CFamilyTreeCtrl;
class Prompt;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The find dialog "查找": searches the family tree's labels for a bare name
// and lists every person found, by label or with the line of ancestors.  It
// never reads the person database.  Without a tree a search finds nothing.
// Enter ends the dialog as OK unless the search button has the focus, Esc
// as Cancel.  Messages go through `prompt`; without one nothing is shown.
// The tree must outlive the dialog.
class CFindPersonDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD_FIND_PERSON = 136;
    static constexpr int IDC_PERSON_NAME = 1012;
    static constexpr int IDC_SHOW_CHAIN = 1026;
    static constexpr int IDC_SEARCH = 1029;
    static constexpr int IDC_RESULT = 1030;

    CFindPersonDlg(CFamilyTreeCtrl* tree, Prompt* prompt, QWidget* parent = nullptr);

    // The click on "搜索": the result box lists what FindByName found, or
    // the not-found text; an empty name is told and changes nothing.
    void OnSearch();
    // OK: the controls' values are kept in the members.
    void accept() override;

    QByteArray m_strPersonName; // code-page text
    bool m_bShowChain = true;
    QByteArray m_strResult; // code-page text, lines ended by "\r\n"

    QLineEdit* NameEdit() const { return m_pNameEdit; }
    QPushButton* SearchButton() const { return m_pSearch; }
    QCheckBox* ShowChainBox() const { return m_pShowChain; }
    QPlainTextEdit* ResultEdit() const { return m_pResult; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    // The framework's data exchange: true takes the controls' values into
    // the members, false puts the members into the controls.
    void UpdateData(bool saveAndValidate);

    CFamilyTreeCtrl* m_pTree;
    Prompt* m_pPrompt;
    QLineEdit* m_pNameEdit;
    QPushButton* m_pSearch;
    QCheckBox* m_pShowChain;
    QPlainTextEdit* m_pResult;
};
