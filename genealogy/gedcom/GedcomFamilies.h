#pragma once

#include "CodePageText.h"
#include "FamilyShape.h"
#include "PersonRecord.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

// What the families of a GEDCOM file need to know of one person of a
// FamilyShape.
struct FamilyMember {
    QString name;       // as the tree shows it
    CodePageText birth; // as typed
    std::span<const PersonSpouse> spouses;
    // Which of the spouses is the other parent of the person's children by
    // birth; none when unknown.
    std::optional<int> mother;
    // The parents who took the person in, with the kind of each (出嗣,
    // 兼祧, ...; empty when the tree alone says it).
    std::vector<std::pair<int, QString>> adoptions;
};

// The families of a tree as GEDCOM has them: one for each spouse of a
// person, in the order of the record, and one of the person alone for the
// children whose other parent is unknown.  A spouse who stands in the
// tree herself, and names the person as her own spouse with the same
// birth, is that person of the tree: the two share one family.  Each child
// by birth is in the family of its mother; a child taken in is in the
// family of the child before it, or the first family of the parent who
// took it in.
class GedcomFamilies {
public:
    struct Family {
        int head = -1;    // the person whose spouse or children it holds
        int spouse = -1;  // of the head's spouses; -1 for the head alone
        int partner = -1; // the person of the tree who is that spouse; -1 for none
        // The children stand in the tree under the partner, not the head.
        bool partnersChildren = false;
    };

    GedcomFamilies(const FamilyShape& shape, const std::vector<FamilyMember>& members);

    [[nodiscard]] int Count() const { return static_cast<int>(m_families.size()); }
    [[nodiscard]] const Family& At(int family) const {
        return m_families[static_cast<size_t>(family)];
    }
    // The persons of the family's children, in tree order.
    [[nodiscard]] std::span<const int> Children(int family) const { return m_children.Of(family); }
    // The families the person is a spouse or head of: those of its spouses
    // in their order, then its own.
    [[nodiscard]] std::span<const int> FamiliesOf(int person) const {
        return m_familiesOf.Of(person);
    }
    // The family in which `child` stands under `parent`.
    [[nodiscard]] int FamilyOfChild(int parent, int child) const;
    // The person of the tree who is spouse `spouse` of `person`; -1 for none.
    [[nodiscard]] int PartnerOf(int person, int spouse) const;

private:
    [[nodiscard]] bool TakenIn(int parent, int child) const;
    void MatchPartners();

    const FamilyShape& m_shape;
    const std::vector<FamilyMember>& m_members;
    std::vector<int> m_childStart;   // where each parent's children begin in the one below
    std::vector<int> m_childSpouse;  // the spouse of the family of each child, -1 for none
    std::vector<int> m_spouseStart;  // where each person's spouses begin in the two below
    std::vector<int> m_partners;     // of each spouse
    std::vector<int> m_spouseFamily; // of each spouse
    std::vector<int> m_ownFamily;    // of each person; -1 for none
    std::vector<Family> m_families;
    FamilyShape::Runs m_children;
    FamilyShape::Runs m_familiesOf;
};
