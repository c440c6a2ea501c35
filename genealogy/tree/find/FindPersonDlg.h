#pragma once

#include "CodePageText.h"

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
// as Cancel.  Messages go through `prompt`.  The tree and the prompt must
// outlive the dialog.
class CFindPersonDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD_FIND_PERSON = 136;
    static constexpr int IDC_PERSON_NAME = 1012;
    static constexpr int IDC_SHOW_CHAIN = 1026;
    static constexpr int IDC_SEARCH = 1029;
    static constexpr int IDC_RESULT = 1030;

    CFindPersonDlg(CFamilyTreeCtrl* tree, Prompt& prompt, QWidget* parent = nullptr);

    // The click on "搜索": the result box lists what FindByName found, or
    // the not-found text; an empty name is told and changes nothing.
    void OnSearch();
    // OK: the controls' values are kept in the members.
    void accept() override;

    CodePageText m_strPersonName;
    bool m_bShowChain = true;
    CodePageText m_strResult; // lines ended by "\r\n"

    [[nodiscard]] QLineEdit* NameEdit() const { return m_pNameEdit; }
    [[nodiscard]] QPushButton* SearchButton() const { return m_pSearch; }
    [[nodiscard]] QCheckBox* ShowChainBox() const { return m_pShowChain; }
    [[nodiscard]] QPlainTextEdit* ResultEdit() const { return m_pResult; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    // The framework's data exchange: true takes the controls' values into
    // the members, false puts the members into the controls.
    void UpdateData(bool saveAndValidate);

    CFamilyTreeCtrl* m_pTree;
    Prompt& m_prompt;
    QLineEdit* m_pNameEdit;
    QPushButton* m_pSearch;
    QCheckBox* m_pShowChain;
    QPlainTextEdit* m_pResult;
};
