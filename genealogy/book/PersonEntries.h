#pragma once

#include "BookTree.h"
#include "PersonDetails.h"
#include "PersonParagraph.h"

#include <QHash>

#include <functional>
#include <vector>

// The entries of the persons of a book, one at a time in the order of the
// 世系录 (generation by generation): each with its father, its place among
// the brothers or the sisters, the children's records and the families the
// person was heir in.  A father's entry reads his children's records, and
// notes for each child whether it is a son or a daughter and its place,
// so the child's own entry later reads no sibling.
class PersonEntries {
public:
    using DetailsSource = std::function<PersonDetails(qint32 personId)>;

    // `tree` must outlive this; `details` may be empty (no records).
    PersonEntries(const BookTree& tree, DetailsSource details);

    // The entry of the person at index `person`; every father in the book
    // comes before his children.
    [[nodiscard]] PersonEntry Entry(int person);

private:
    struct Place {
        int rank = 0; // 0: not noted, the tree's order among all children counts
        int count = 0;
        bool daughter = false;
    };

    [[nodiscard]] PersonDetails Details(int person) const;
    [[nodiscard]] QString BirthOrder(int person) const;
    [[nodiscard]] QStringList HeirNotes(int person, const PersonRecord& record) const;
    // The node of the same person as `person` other than it; -1 for none.
    [[nodiscard]] int OtherNode(int person) const;
    [[nodiscard]] QString FatherName(int person) const;

    const BookTree& m_tree;
    DetailsSource m_details;
    std::vector<Place> m_places;
    std::vector<QString> m_branches; // each person's 房, noted at the person's entry
    std::vector<QString> m_keys;     // each node's key: "12", "12/2" for a person's second node
    QHash<QString, int> m_nodeOf;    // a key's node
};
