/*
 * Gathers what is printed of one person from the tree and the details source, and carries notes
 * from a father's entry to those of his children. The constructor gives each node a key, by which
 * a lineage can point to another node of the same person. Making an entry stores the children's
 * places and the person's own 房, and later entries read both. A father entered after his child
 * would leave the child with the tree's order and without an inherited 房.
 */
#include "PersonEntries.h"

#include "ChineseNumeral.h"

#include <unordered_map>

namespace {

// Kinds of standing in another family whose other node is the family the
// person went to; for the rest it is the family the person came from.
bool GoesToOtherNode(const QString& kind) {
    // Any other kind, an empty or unknown one included, counts as going to the other node.
    return kind != QStringLiteral("入继") && kind != QStringLiteral("抚养");
}

} // namespace

PersonEntries::PersonEntries(const BookTree& tree, DetailsSource details)
    : m_tree(tree), m_details(std::move(details)), m_places(static_cast<size_t>(tree.Size())),
      m_branches(static_cast<size_t>(tree.Size())), m_keys(static_cast<size_t>(tree.Size())) {
    std::unordered_map<qint32, int> nodesOfPerson;
    for (int i = 0; i < tree.Size(); ++i) {
        const qint32 id = tree.At(i).personId;
        // Nodes of one person are numbered in tree order without gaps; OtherNode builds its keys
        // by the same rule, so the two must change together.
        const int occurrence = ++nodesOfPerson[id];
        m_keys[static_cast<size_t>(i)] =
            occurrence == 1 ? QString::number(id) : QStringLiteral("%1/%2").arg(id).arg(occurrence);
        m_nodeOf.insert(m_keys[static_cast<size_t>(i)], i);
    }
}

PersonDetails PersonEntries::Details(int person) const {
    return m_details ? m_details(m_tree.At(person).personId) : PersonDetails{};
}

QString PersonEntries::FatherName(int person) const {
    const BookTree::Person& self = m_tree.At(person);
    if (self.parent >= 0)
        return m_tree.At(self.parent).name;
    // Only the first node can have a father outside the tree; any other node without a parent gets
    // an empty name, and its entry then has no birth order either.
    return person == 0 ? m_tree.FatherOutside() : QString();
}

QString PersonEntries::BirthOrder(int person) const {
    const BookTree::Person& self = m_tree.At(person);
    const Place& place = m_places[static_cast<size_t>(person)];
    // Rank 0 means the father's entry has not noted this person, so the tree's own rank and count
    // stand in and the word is 子.
    if (place.rank == 0)
        return ::BirthOrder(self.rank, self.brotherCount) + QStringLiteral("子");
    return ::BirthOrder(place.rank, place.count) +
           (place.daughter ? QStringLiteral("女") : QStringLiteral("子"));
}

int PersonEntries::OtherNode(int person) const {
    const qint32 id = m_tree.At(person).personId;
    // Ends at the first key not found, which is the one after the person's last node. With nodes
    // "12" and "12/2", asking from either gives the other; a person with a single node gives -1.
    for (int occurrence = 1;; ++occurrence) {
        const QString key =
            occurrence == 1 ? QString::number(id) : QStringLiteral("%1/%2").arg(id).arg(occurrence);
        const auto found = m_nodeOf.constFind(key);
        if (found == m_nodeOf.constEnd())
            return -1;
        if (*found != person)
            return *found;
    }
}

QStringList PersonEntries::HeirNotes(int person, const PersonRecord& record) const {
    QStringList notes;
    for (const PersonLineage& lineage : record.lineage) {
        const auto named = m_nodeOf.constFind(lineage.otherNode.trimmed());
        // Details are read by person, so both nodes of a person see the same lineage. At the node
        // the lineage itself names, the family to print is the one at the person's other node.
        const bool namesThis = named != m_nodeOf.constEnd() && *named == person;
        const int other = namesThis                      ? OtherNode(person)
                          : named == m_nodeOf.constEnd() ? -1
                                                         : *named;
        if (other < 0)
            continue;
        const QString otherFather = FatherName(other);
        if (otherFather.isEmpty())
            continue;
        // The node the person was born at names where the person went.
        const bool born = GoesToOtherNode(lineage.kind) != namesThis;
        // For a 兼祧 naming "12/2", node "12" is where the person was born and prints the 兼祧 note,
        // while node "12/2" prints 本生父 with the father found at "12". For 入继 the two sides are
        // exchanged.
        if (!born) {
            notes << QStringLiteral("本生父") + otherFather;
            continue;
        }
        // The father taken is a brother of the father by birth: 伯父 or 叔父.
        QString relation;
        const int father = m_tree.At(person).parent;
        const int taken = m_tree.At(other).parent;
        // Requires two different fathers under one common parent in the tree; otherwise the
        // relation stays empty and the father's name stands alone. A father of rank 2 and a taken
        // father of rank 1 give 伯父.
        if (father >= 0 && taken >= 0 && father != taken &&
            m_tree.At(father).parent == m_tree.At(taken).parent && m_tree.At(father).parent >= 0)
            relation = m_tree.At(taken).rank < m_tree.At(father).rank ? QStringLiteral("伯父")
                                                                      : QStringLiteral("叔父");
        const QString kind = lineage.kind.trimmed();
        if (kind == QStringLiteral("兼祧"))
            notes << QStringLiteral("兼祧") + relation + otherFather;
        else if (kind == QStringLiteral("养子") || kind == QStringLiteral("抚养"))
            notes << QStringLiteral("出为%1%2养子").arg(relation, otherFather);
        else if (kind == QStringLiteral("入赘"))
            notes << QStringLiteral("入赘%1家").arg(otherFather);
        else
            notes << QStringLiteral("出嗣%1%2为嗣").arg(relation, otherFather);
    }
    return notes;
}

PersonEntry PersonEntries::Entry(int person) {
    const BookTree::Person& self = m_tree.At(person);
    PersonEntry entry;
    entry.name = self.name;
    entry.father = FatherName(person);
    if (!entry.father.isEmpty())
        entry.birthOrder = BirthOrder(person);
    entry.details = Details(person);
    int sons = 0;
    int daughters = 0;
    for (int i = 0; i < self.childCount; ++i) {
        const int child = m_tree.Child(person, i);
        entry.children.push_back({m_tree.At(child).name, Details(child)});
        const bool daughter = entry.children.back().details.record.sex == PersonSex::Female;
        // Sons and daughters are counted apart: a son, a daughter and a son get the ranks 1, 1 and
        // 2. The count stays 0 here because the totals are known only after the last child.
        m_places[static_cast<size_t>(child)] = {daughter ? ++daughters : ++sons, 0, daughter};
    }
    for (int i = 0; i < self.childCount; ++i) {
        Place& place = m_places[static_cast<size_t>(m_tree.Child(person, i))];
        place.count = place.daughter ? daughters : sons;
    }
    entry.heirNotes = HeirNotes(person, entry.details.record);
    entry.branch = entry.details.record.branch.trimmed();
    // A person without a 房 of his own takes the father's, which may itself be inherited, so one
    // record can name the 房 for a whole line of descendants.
    if (entry.branch.isEmpty() && self.parent >= 0)
        entry.branch = m_branches[static_cast<size_t>(self.parent)];
    m_branches[static_cast<size_t>(person)] = entry.branch;
    return entry;
}
