#include "GedcomFamilies.h"

#include "CodePage.h"

#include <QMultiHash>

#include <algorithm>

GedcomFamilies::GedcomFamilies(const FamilyShape& shape, const std::vector<FamilyMember>& members)
    : m_shape(shape), m_members(members) {
    const auto persons = members.size();
    m_spouseStart.reserve(persons + 1);
    m_spouseStart.push_back(0);
    for (const FamilyMember& member : members)
        m_spouseStart.push_back(m_spouseStart.back() + static_cast<int>(member.spouses.size()));
    m_partners.assign(static_cast<size_t>(m_spouseStart.back()), -1);
    m_spouseFamily.assign(m_partners.size(), -1);
    m_ownFamily.assign(persons, -1);
    MatchPartners();

    // Each child's other parent among the spouses (-1: unknown).  A child
    // by birth has its mother; a child taken in stands in the family of the
    // child before it, so that a reader who merges the families by their
    // records' order finds it in its place, else in the first family.
    // Who has a child of no known other parent needs a family of his own.
    std::vector<bool> needsOwn(persons, false);
    m_childStart.reserve(persons + 1);
    m_childStart.push_back(0);
    for (int parent = 0; parent < shape.Count(); ++parent) {
        const auto spouses = static_cast<int>(members[static_cast<size_t>(parent)].spouses.size());
        int before = spouses > 0 ? 0 : -1;
        for (int child : shape.Children(parent)) {
            const std::optional<int> mother = members[static_cast<size_t>(child)].mother;
            int spouse = -1;
            if (TakenIn(parent, child))
                spouse = before;
            else if (mother && *mother >= 0 && *mother < spouses)
                spouse = *mother;
            m_childSpouse.push_back(spouse);
            needsOwn[static_cast<size_t>(parent)] =
                needsOwn[static_cast<size_t>(parent)] || spouse < 0;
            before = spouse;
        }
        m_childStart.push_back(static_cast<int>(m_childSpouse.size()));
    }
    std::vector<int> keys;   // of each family a person heads or shares
    std::vector<int> values; // that family
    for (int p = 0; p < shape.Count(); ++p) {
        const size_t first = static_cast<size_t>(m_spouseStart[static_cast<size_t>(p)]);
        const size_t spouses = members[static_cast<size_t>(p)].spouses.size();
        for (size_t k = 0; k < spouses; ++k) {
            const int partner = m_partners[first + k];
            int& family = m_spouseFamily[first + k];
            if (partner >= 0 && partner < p) {
                // The family the partner made, where she named this person.
                const size_t from =
                    static_cast<size_t>(m_spouseStart[static_cast<size_t>(partner)]);
                const size_t to =
                    static_cast<size_t>(m_spouseStart[static_cast<size_t>(partner) + 1]);
                for (size_t t = from; t < to; ++t)
                    if (m_partners[t] == p)
                        family = m_spouseFamily[t];
            } else {
                family = Count();
                m_families.push_back({p, static_cast<int>(k), partner});
            }
            keys.push_back(p);
            values.push_back(family);
        }
        if (needsOwn[static_cast<size_t>(p)]) {
            m_ownFamily[static_cast<size_t>(p)] = Count();
            keys.push_back(p);
            values.push_back(Count());
            m_families.push_back({p, -1, -1});
        }
    }
    m_familiesOf = FamilyShape::Runs::Grouped(keys, values, persons);
    keys.clear();
    values.clear();
    for (int parent = 0; parent < shape.Count(); ++parent)
        for (int child : shape.Children(parent)) {
            const int family = FamilyOfChild(parent, child);
            Family& into = m_families[static_cast<size_t>(family)];
            into.partnersChildren = into.partnersChildren || parent != into.head;
            keys.push_back(family);
            values.push_back(child);
        }
    m_children = FamilyShape::Runs::Grouped(keys, values, m_families.size());
}

// A spouse is a person of the tree when each names the other, by the name
// the tree shows and the birth as typed: an export of two persons of the
// tree who married writes them so, and the import reads them back so.
void GedcomFamilies::MatchPartners() {
    QMultiHash<QString, int> married; // persons with spouses, by name
    for (size_t p = 0; p < m_members.size(); ++p)
        if (!m_members[p].spouses.empty())
            married.insert(m_members[p].name, static_cast<int>(p));
    if (married.size() < 2)
        return;
    for (size_t a = 0; a < m_members.size(); ++a) {
        const FamilyMember& self = m_members[a];
        for (size_t k = 0; k < self.spouses.size(); ++k) {
            const PersonSpouse& spouse = self.spouses[k];
            int& partner = m_partners[static_cast<size_t>(m_spouseStart[a]) + k];
            const auto [begin, end] = married.equal_range(spouse.FullName());
            for (auto b = begin; b != end && partner < 0; ++b) {
                const auto other = static_cast<size_t>(*b);
                if (other == a || m_members[other].birth != codepage::Encode(spouse.birth))
                    continue;
                const std::span<const PersonSpouse> theirs = m_members[other].spouses;
                for (size_t t = 0; t < theirs.size(); ++t) {
                    int& back = m_partners[static_cast<size_t>(m_spouseStart[other]) + t];
                    if (back < 0 && theirs[t].FullName() == self.name &&
                        codepage::Encode(theirs[t].birth) == self.birth) {
                        partner = *b;
                        back = static_cast<int>(a);
                        break;
                    }
                }
            }
        }
    }
}

bool GedcomFamilies::TakenIn(int parent, int child) const {
    const std::vector<std::pair<int, QString>>& adoptions =
        m_members[static_cast<size_t>(child)].adoptions;
    return std::any_of(adoptions.begin(), adoptions.end(),
                       [&](const auto& adoption) { return adoption.first == parent; });
}

int GedcomFamilies::FamilyOfChild(int parent, int child) const {
    const auto p = static_cast<size_t>(parent);
    const std::span<const int> children = m_shape.Children(parent);
    const auto at =
        static_cast<size_t>(std::find(children.begin(), children.end(), child) - children.begin());
    const int spouse = m_childSpouse[static_cast<size_t>(m_childStart[p]) + at];
    return spouse < 0 ? m_ownFamily[p]
                      : m_spouseFamily[static_cast<size_t>(m_spouseStart[p]) +
                                       static_cast<size_t>(spouse)];
}

int GedcomFamilies::PartnerOf(int person, int spouse) const {
    return m_partners[static_cast<size_t>(m_spouseStart[static_cast<size_t>(person)]) +
                      static_cast<size_t>(spouse)];
}
