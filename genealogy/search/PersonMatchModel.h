#pragma once

#include "PersonListModel.h"
#include "PersonSearch.h"

#include <vector>

// The persons a search found, a row each, for a list: the label with its
// generation, the fields that held the query (with the words around it),
// and the line of ancestors from the person up.  Rows are written when
// shown, so a search that finds a whole clan lists it at once.  The search
// and its nodes must outlive the model's rows.
class PersonMatchModel : public PersonListModel {
    Q_OBJECT

public:
    explicit PersonMatchModel(QObject* parent = nullptr);

    // Shows `matches`, found by `search`, in place of the rows before.
    void SetMatches(const PersonSearch* search, std::vector<PersonMatch> matches);
    // The node of `row`; null outside the rows.
    [[nodiscard]] TreeNode* NodeAt(int row) const override;
    // "卒葬：福州鼓山；补充描述：…葬于鼓山之阳…" for the hits of one person.
    [[nodiscard]] QString FieldText(int row) const override;

    int rowCount(const QModelIndex& parent = {}) const override;

private:
    const PersonSearch* m_search = nullptr;
    std::vector<PersonMatch> m_matches;
};
