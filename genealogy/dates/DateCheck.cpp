/*
 * Tests each person's dates against each other and against those of the parent node, and collects
 * the reasons as text. All dates are first read together through FamilyDates, so an era name is
 * settled before it is compared. Every comparison uses the ends of the two spans that make a
 * conflict least likely, so an imprecise date is reported only when no day within it would agree.
 */
#include "DateCheck.h"

#include "FamilyDates.h"
#include "RecordDates.h"
#include "TreeNode.h"
#include "TreeWalk.h"

#include <QStringList>

#include <iterator>

namespace {

// The dates the calendar has no day for, and those several regimes' eras
// name that the family's time does not tell apart, each with its field.
QStringList UnsureDates(const PersonDates& person) {
    QStringList reasons;
    for (const FamilyDates::Field& field : FamilyDates::Fields()) {
        const RecordDate& date = person.*field.read;
        const QString label = QString::fromUtf8(field.label) + u'：';
        if (date.kind == RecordDate::Kind::Refused)
            reasons << label + date.meaning;
        else if (date.IsAmbiguous())
            reasons << label + QStringLiteral("年号有几种读法，") + date.meaning;
    }
    return reasons;
}

// Even the last possible day of death must precede the first possible day of birth; a birth and a
// death known only as the same year therefore pass.
bool DiedBeforeBorn(const RecordDate& birth, const RecordDate& death) {
    return birth.IsKnown() && death.IsKnown() && death.lastJdn < birth.firstJdn;
}

// True when `parentBirth` was certainly less than twelve years before `birth`.
bool BornToAChild(const RecordDate& birth, const RecordDate& parentBirth) {
    // This is the greatest age the parent can have had. With the parent's first day 1000, a
    // child's last day of 5382 gives 4382 and is reported, 5383 gives 4383 and passes.
    return birth.IsKnown() && parentBirth.IsKnown() &&
           birth.lastJdn - parentBirth.firstJdn < DateCheck::kTwelveYears;
}

} // namespace

std::vector<DateConflict> DateCheck::Find(const TreeNode* root,
                                          const std::unordered_map<qint32, PersonFields>& records,
                                          const std::unordered_set<qint32>& mothersNamed,
                                          const RecordDates& dates, const QStringList& regimes) {
    const FamilyDates read(dates, root, records, regimes);
    // Stands in for a missing person, so the tests below need no null checks. The lambda returns a
    // reference to it, so it must live as long as the loop.
    const PersonDates none;
    const auto datesOf = [&](const TreeNode* node) -> const PersonDates& {
        const PersonDates* found = node ? read.Of(node->personId) : nullptr;
        return found ? *found : none;
    };
    std::vector<DateConflict> conflicts;
    for (TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root)) {
        if (node->personId == 0)
            continue;
        const PersonDates& person = datesOf(node);
        // The root is no father: its direct children are compared with the empty dates.
        const PersonDates& father = datesOf(node->parent == root ? nullptr : node->parent);
        QStringList reasons;
        if (DiedBeforeBorn(person.birth, person.death))
            reasons << QStringLiteral("逝辰早于诞辰");
        if (DiedBeforeBorn(person.spouseBirth, person.spouseDeath))
            reasons << QStringLiteral("配偶逝辰早于诞辰");
        // The shortest possible gap counts here, from the father's last possible day to the
        // child's first.
        if (person.birth.IsKnown() && father.death.IsKnown() &&
            person.birth.firstJdn - father.death.lastJdn >= kMoreThanAYear)
            reasons << QStringLiteral("生于父亲去世一年以后");
        if (BornToAChild(person.birth, father.birth))
            reasons << QStringLiteral("生时父亲不满12岁");
        if (BornToAChild(person.birth, father.spouseBirth) &&
            !mothersNamed.contains(node->personId))
            reasons << QStringLiteral("生时母亲不满12岁");
        reasons << UnsureDates(person);
        if (!reasons.isEmpty())
            conflicts.push_back({node, reasons.join(u'；')});
    }
    return conflicts;
}
