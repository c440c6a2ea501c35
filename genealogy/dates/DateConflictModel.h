#pragma once

#include "DateConflict.h"
#include "PersonListModel.h"

#include <vector>

// The persons the data check found, a row each, as the find dialog lists
// what it found: the label, what was found of the person (the middle
// column, "问题"), and the line of ancestors.  The nodes must outlive the rows.
class DateConflictModel : public PersonListModel {
    Q_OBJECT

public:
    explicit DateConflictModel(std::vector<DateConflict> conflicts, QObject* parent = nullptr);

    [[nodiscard]] TreeNode* NodeAt(int row) const override;
    int rowCount(const QModelIndex& parent = {}) const override;

protected:
    [[nodiscard]] QString FieldText(int row) const override;

private:
    std::vector<DateConflict> m_conflicts;
};
