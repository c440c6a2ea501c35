#pragma once

#include "Anniversaries.h"

#include <QDialog>

#include <vector>

class PersonSelection;
class QLabel;
class QListWidget;

// The list "纪念日": a line for each birth or death day that comes round in
// the days looked at.  Choosing a line selects and shows the person's node
// in the tree (the first one, for a person shown twice); a double click or
// Enter on it also closes the list.  The tree must outlive the dialog and
// not change while it is open.
class CAnniversariesDlg : public QDialog {
    Q_OBJECT

public:
    CAnniversariesDlg(PersonSelection* tree, std::vector<Anniversary> anniversaries, int days,
                      QWidget* parent = nullptr);

    [[nodiscard]] QListWidget* List() const { return m_pList; }
    [[nodiscard]] QLabel* StatusLabel() const { return m_pStatus; }

private:
    void ShowChosen(int row);

    PersonSelection* m_pTree;
    std::vector<Anniversary> m_anniversaries;
    QListWidget* m_pList;
    QLabel* m_pStatus;
};
