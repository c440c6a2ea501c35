#pragma once

#include "CodePageText.h"
#include "PersonMatchModel.h"
#include "PersonSearch.h"

#include <QDialog>

#include <optional>

class CDbConnection;
class PersonSelection;
class Prompt;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// The find dialog "查找": lists every person whose name holds the text
// typed, in simplified or traditional characters alike, and with "在全部信息
// 中查找" ticked every person whose record holds it in any field (names,
// spouses, dates, burial places, life story, events, citations).  Each found person is a row: the
// label, the fields that held the text and, while "显示详细的链信息" is ticked, the line of
// ancestors.  Choosing a row selects and shows its node in the tree; a
// double click or Enter on it also closes the dialog.  Enter elsewhere
// (an empty list too) searches, Esc closes.  Without a tree a search finds nothing; without an
// open person database only names are searched, and the dialog says so.
// Messages go through `prompt`.  The tree, the database and the prompt must
// outlive the dialog, and the tree must not change while it is open.
class CFindPersonDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD_FIND_PERSON = 136;
    static constexpr int IDC_PERSON_NAME = 1012;
    static constexpr int IDC_SHOW_CHAIN = 1026;
    static constexpr int IDC_SEARCH = 1029;
    static constexpr int IDC_RESULT = 1030;
    static constexpr int IDC_ALL_FIELDS = 1031;

    CFindPersonDlg(PersonSelection* tree, Prompt& prompt, QWidget* parent = nullptr);

    // The person records searched with "在全部信息中查找"; none at first.
    // They are read once, at the first such search.
    void SetPersonDatabase(CDbConnection* connection) { m_pPersons = connection; }

    // The click on "搜索": the list shows every person found and the line
    // below it how many, or the not-found text; an empty name is told and
    // changes nothing.
    void OnSearch();
    // OK: the controls' values are kept in the members.
    void accept() override;

    CodePageText m_strPersonName;
    bool m_bShowChain = true;
    bool m_bAllFields = false;

    [[nodiscard]] QLineEdit* NameEdit() const { return m_pNameEdit; }
    [[nodiscard]] QPushButton* SearchButton() const { return m_pSearch; }
    [[nodiscard]] QCheckBox* ShowChainBox() const { return m_pShowChain; }
    [[nodiscard]] QCheckBox* AllFieldsBox() const { return m_pAllFields; }
    [[nodiscard]] QTreeView* ResultList() const { return m_pResults; }
    [[nodiscard]] const PersonMatchModel& Results() const { return m_results; }
    [[nodiscard]] QLabel* StatusLabel() const { return m_pStatus; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void BuildResultList();
    // Each column as wide as its first rows need, within bounds.
    void FitColumns();
    // The framework's data exchange: true takes the controls' values into
    // the members, false puts the members into the controls.
    void UpdateData(bool saveAndValidate);
    // The search over the tree as the dialog found it, with the records
    // when they are asked for and can be read; null without a tree.
    PersonSearch* PreparedSearch(bool withRecords);
    void ShowChosen(const QModelIndex& index);

    PersonSelection* m_pTree;
    CDbConnection* m_pPersons = nullptr;
    Prompt& m_prompt;
    std::optional<PersonSearch> m_search;
    PersonMatchModel m_results;
    QLineEdit* m_pNameEdit;
    QPushButton* m_pSearch;
    QCheckBox* m_pAllFields;
    QCheckBox* m_pShowChain;
    QTreeView* m_pResults;
    QLabel* m_pStatus;
};
