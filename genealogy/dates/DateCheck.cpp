#include "DateCheck.h"

#include "RecordDates.h"
#include "TreeNode.h"
#include "TreeWalk.h"

#include <QStringList>

#include <iterator>

namespace {

// The dates of one person's record, read.
struct ReadDates {
    RecordDate birth;
    RecordDate death;
    RecordDate spouseBirth;
    RecordDate spouseDeath;
};

struct DateField {
    CodePageText PersonFields::*field;
    RecordDate ReadDates::*read; // null: only checked for a day that does not exist
    const char* label;           // UTF-8
};

constexpr DateField kDateFields[] = {
    {&PersonFields::birth, &ReadDates::birth, "诞辰"},
    {&PersonFields::death, &ReadDates::death, "逝辰"},
    {&PersonFields::burial, nullptr, "卒葬"},
    {&PersonFields::spouseBirth, &ReadDates::spouseBirth, "配偶诞辰"},
    {&PersonFields::spouseDeath, &ReadDates::spouseDeath, "配偶逝辰"},
    {&PersonFields::spouseBurial, nullptr, "配偶卒葬"},
};

bool DiedBeforeBorn(const RecordDate& birth, const RecordDate& death) {
    return birth.IsKnown() && death.IsKnown() && death.lastJdn < birth.firstJdn;
}

// True when `parentBirth` was certainly less than twelve years before `birth`.
bool BornToAChild(const RecordDate& birth, const RecordDate& parentBirth) {
    return birth.IsKnown() && parentBirth.IsKnown() &&
           birth.lastJdn - parentBirth.firstJdn < DateCheck::kTwelveYears;
}

void AddKnown(const RecordDate& date, std::vector<int32_t>& days) {
    if (date.IsKnown() && !date.shared)
        days.push_back(date.firstJdn);
}

// Reads again each date of an era name several regimes used near the
// person's other days, the father's and the children's.
void ReadSharedErasNearKin(const TreeNode* root,
                           const std::unordered_map<qint32, PersonFields>& records,
                           const RecordDates& dates, std::unordered_map<qint32, ReadDates>& read) {
    for (const TreeNode* node = NextInPreOrder(root, root); node;
         node = NextInPreOrder(node, root)) {
        const auto person = read.find(node->personId);
        if (person == read.end())
            continue;
        for (const DateField& shared : kDateFields) {
            if (!shared.read || !(person->second.*shared.read).shared)
                continue;
            std::vector<int32_t> near;
            for (const DateField& other : kDateFields) {
                if (other.read && other.read != shared.read)
                    AddKnown(person->second.*other.read, near);
            }
            if (const auto father = read.find(node->parent ? node->parent->personId : 0);
                father != read.end() && node->parent != root) {
                AddKnown(father->second.birth, near);
                AddKnown(father->second.death, near);
            }
            for (const TreeNode* child : node->children) {
                if (const auto found = read.find(child->personId); found != read.end())
                    AddKnown(found->second.birth, near);
            }
            if (!near.empty())
                person->second.*shared.read =
                    dates.ReadNear(records.at(node->personId).*shared.field, near);
        }
    }
}

} // namespace

std::vector<DateConflict> DateCheck::Find(const TreeNode* root,
                                          const std::unordered_map<qint32, PersonFields>& records,
                                          const std::unordered_set<qint32>& mothersNamed,
                                          const RecordDates& dates) {
    std::unordered_map<qint32, ReadDates> read;
    std::unordered_map<qint32, QStringList> refused;
    for (const auto& [personId, fields] : records) {
        ReadDates& person = read[personId];
        for (const DateField& date : kDateFields) {
            const RecordDate reading = dates.Read(fields.*date.field);
            if (reading.kind == RecordDate::Kind::Refused)
                refused[personId] << QString::fromUtf8(date.label) + u'：' + reading.meaning;
            if (date.read)
                person.*date.read = reading;
        }
    }
    ReadSharedErasNearKin(root, records, dates, read);
    const ReadDates none;
    const auto datesOf = [&](const TreeNode* node) -> const ReadDates& {
        const auto found = node ? read.find(node->personId) : read.end();
        return found == read.end() ? none : found->second;
    };
    std::vector<DateConflict> conflicts;
    for (TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root)) {
        if (node->personId == 0)
            continue;
        const ReadDates& person = datesOf(node);
        const ReadDates& father = datesOf(node->parent == root ? nullptr : node->parent);
        QStringList reasons;
        if (DiedBeforeBorn(person.birth, person.death))
            reasons << QStringLiteral("逝辰早于诞辰");
        if (DiedBeforeBorn(person.spouseBirth, person.spouseDeath))
            reasons << QStringLiteral("配偶逝辰早于诞辰");
        if (person.birth.IsKnown() && father.death.IsKnown() &&
            person.birth.firstJdn - father.death.lastJdn >= kMoreThanAYear)
            reasons << QStringLiteral("生于父亲去世一年以后");
        if (BornToAChild(person.birth, father.birth))
            reasons << QStringLiteral("生时父亲不满12岁");
        if (BornToAChild(person.birth, father.spouseBirth) &&
            !mothersNamed.contains(node->personId))
            reasons << QStringLiteral("生时母亲不满12岁");
        if (const auto found = refused.find(node->personId); found != refused.end())
            reasons << found->second;
        if (!reasons.isEmpty())
            conflicts.push_back({node, reasons.join(u'；')});
    }
    return conflicts;
}
