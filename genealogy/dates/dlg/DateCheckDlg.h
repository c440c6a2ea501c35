#pragma once

#include "DateConflictModel.h"

#include <QDialog>

class PersonSelection;
class QLabel;
class QTreeView;

// The list of the data check "检查数据": a row for each person whose dates
// conflict or whose record the check finds wanting (DataCheck), with the
// reasons and the line of ancestors.  Choosing a row
// selects and shows its node in the tree, as the find dialog's rows do; a
// double click or Enter on it also closes the list.  The tree must outlive
// the dialog and not change while it is open.
class CDateCheckDlg : public QDialog {
    Q_OBJECT

public:
    CDateCheckDlg(PersonSelection* tree, std::vector<DateConflict> conflicts,
                  QWidget* parent = nullptr);

    [[nodiscard]] QTreeView* ResultList() const { return m_pResults; }
    [[nodiscard]] const DateConflictModel& Results() const { return m_results; }
    [[nodiscard]] QLabel* StatusLabel() const { return m_pStatus; }

private:
    void ShowChosen(const QModelIndex& index);

    PersonSelection* m_pTree;
    DateConflictModel m_results;
    QTreeView* m_pResults;
    QLabel* m_pStatus;
};
