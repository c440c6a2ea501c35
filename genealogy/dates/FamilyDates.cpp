/*
 * Reads the dates of all persons of a genealogy and uses regimes and close kin to settle era names
 * that have several readings. The constructors differ only in where the pairs of father and child
 * come from; ReadAll does the work. It reads every date alone, fixes the regimes, narrows the
 * ambiguous dates by them, and then chooses again with the days of the person, the fathers and the
 * children. Of and ContextOf answer from the result.
 */
#include "FamilyDates.h"

#include "RecordDates.h"
#include "TreeItemList.h"
#include "TreeNode.h"
#include "TreeWalk.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

// Reading, guessing and choosing all loop over this table, so a date field missing here would be
// neither read nor settled.
constexpr FamilyDates::Field kFields[] = {
    {&PersonFields::birth, &PersonDates::birth, "诞辰"},
    {&PersonFields::death, &PersonDates::death, "逝辰"},
    {&PersonFields::burial, &PersonDates::burial, "卒葬"},
    {&PersonFields::spouseBirth, &PersonDates::spouseBirth, "配偶诞辰"},
    {&PersonFields::spouseDeath, &PersonDates::spouseDeath, "配偶逝辰"},
    {&PersonFields::spouseBurial, &PersonDates::spouseBurial, "配偶卒葬"},
};

// Only a certain date may serve as a fixed point for others; an ambiguous one would pull its kin
// towards a reading that may be wrong.
void AddCertain(const RecordDate& date, std::vector<int32_t>& days) {
    if (date.IsCertain())
        days.push_back(date.firstJdn);
}

bool HasAmbiguous(const PersonDates& person) {
    return std::any_of(std::begin(kFields), std::end(kFields),
                       [&](const FamilyDates::Field& f) { return (person.*f.read).IsAmbiguous(); });
}

// A pair needs a person id on both sides, and the root does not count as a father. A person
// standing at several nodes can thus have several fathers.
std::vector<std::pair<qint32, qint32>> FathersAndChildren(const TreeNode* root) {
    std::vector<std::pair<qint32, qint32>> pairs;
    for (const TreeNode* node = NextInPreOrder(root, root); node;
         node = NextInPreOrder(node, root)) {
        if (node->personId != 0 && node->parent && node->parent != root &&
            node->parent->personId != 0)
            pairs.emplace_back(node->parent->personId, node->personId);
    }
    return pairs;
}

// The same of a list of nodes in pre-order: each entry's parent is the
// last one before it a generation up.
std::vector<std::pair<qint32, qint32>> FathersAndChildren(const TreeItemList& tree) {
    // Entry 0 is skipped, and levels count from 1. Levels 1, 2, 2 with ids 5, 6, 7 give the pairs
    // (5, 6) and (5, 7).
    std::vector<std::pair<qint32, qint32>> pairs;
    const std::vector<int> levels = tree.Levels();
    std::vector<qint32> lastOfLevel; // person id of the last entry seen at each level
    for (size_t i = 1; i < levels.size(); ++i) {
        const auto level = size_t(levels[i]);
        const qint32 personId = tree.entries[i].personId;
        if (level >= 2 && level - 2 < lastOfLevel.size() && personId != 0 &&
            lastOfLevel[level - 2] != 0)
            pairs.emplace_back(lastOfLevel[level - 2], personId);
        // Shrinking forgets the deeper entries of the branch just left, so a later node is not
        // paired with a father from it. Growing fills skipped levels with 0, which the test above
        // takes as no person.
        lastOfLevel.resize(level);
        lastOfLevel[level - 1] = personId;
    }
    return pairs;
}

} // namespace

std::span<const FamilyDates::Field> FamilyDates::Fields() {
    return kFields;
}

FamilyDates::FamilyDates(const RecordDates& dates, const TreeNode* root,
                         const std::unordered_map<qint32, PersonFields>& records,
                         QStringList regimes) {
    // The temporary list of pairs lives until ReadAll returns, and ReadAll copies it into the
    // member.
    ReadAll(dates, records, FathersAndChildren(root), std::move(regimes));
}

FamilyDates::FamilyDates(const RecordDates& dates, const TreeItemList& tree,
                         const std::unordered_map<qint32, PersonFields>& records,
                         QStringList regimes) {
    ReadAll(dates, records, FathersAndChildren(tree), std::move(regimes));
}

FamilyDates::FamilyDates(const RecordDates& dates,
                         const std::unordered_map<qint32, PersonFields>& records,
                         std::span<const std::pair<qint32, qint32>> fatherAndChild,
                         QStringList regimes) {
    ReadAll(dates, records, fatherAndChild, std::move(regimes));
}

const PersonDates* FamilyDates::Of(qint32 personId) const {
    const auto found = m_dates.find(personId);
    return found == m_dates.end() ? nullptr : &found->second;
}

// Builds the context from the dates as they now stand, by a pass over all pairs. Kin without a
// record are left out.
DateContext FamilyDates::ContextOf(qint32 personId) const {
    std::vector<const PersonDates*> fathers;
    std::vector<const PersonDates*> children;
    for (const auto& [father, child] : m_fatherAndChild) {
        const PersonDates* fatherDates = Of(father);
        const PersonDates* childDates = Of(child);
        if (child == personId && fatherDates)
            fathers.push_back(fatherDates);
        if (father == personId && childDates)
            children.push_back(childDates);
    }
    const PersonDates* person = Of(personId);
    // A person without a record gets empty dates here, yet the kin's days still make up a context.
    return ContextOf(person ? *person : PersonDates{}, fathers, children, m_regimes);
}

PersonDates FamilyDates::Read(const RecordDates& dates, const PersonFields& fields,
                              const DateContext& context) {
    PersonDates read;
    for (const Field& field : kFields)
        read.*field.read = dates.Read(fields.*field.text, context);
    return read;
}

QStringList FamilyDates::GuessRegimes(std::span<const PersonDates* const> persons) {
    // The map is ordered by name and the sort below is stable, so regimes of equal count come out
    // by name, whatever the order of the persons.
    std::map<QString, int> counts;
    int total = 0;
    for (const PersonDates* person : persons) {
        for (const Field& field : kFields) {
            const RecordDate& date = person->*field.read;
            // Ambiguous dates do not vote, since they are what the guess is meant to settle.
            if (date.IsCertain() && !date.readings.front().regime.isEmpty()) {
                ++counts[date.readings.front().regime];
                ++total;
            }
        }
    }
    std::vector<std::pair<QString, int>> often(counts.begin(), counts.end());
    std::stable_sort(often.begin(), often.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    QStringList regimes;
    for (const auto& [regime, count] : often) {
        // A regime needs a tenth of the counted dates: of 40, one with 4 is kept and one with 3
        // dropped as a stray. With no dates counted the list is empty.
        if (count * 10 >= total)
            regimes << regime;
    }
    return regimes;
}

// Names the table does not know are appended to `unknown`, which is not cleared first. Repeats are
// tested on the table's spelling, so two ways of writing one regime count once.
QStringList FamilyDates::ParseRegimes(const QString& typed, const RecordDates& dates,
                                      QStringList& unknown) {
    static const QRegularExpression separators(QStringLiteral("[、，,;；\\s]+"));
    QStringList regimes;
    for (const QString& name : typed.split(separators, Qt::SkipEmptyParts)) {
        const QString spelled = dates.Table().RegimeSpelling(name);
        if (spelled.isEmpty())
            unknown << name;
        else if (!regimes.contains(spelled))
            regimes << spelled;
    }
    return regimes;
}

DateContext FamilyDates::ContextOf(const PersonDates& person,
                                   std::span<const PersonDates* const> fathers,
                                   std::span<const PersonDates* const> children,
                                   QStringList regimes) {
    DateContext context{std::move(regimes), {}};
    // All of the person's own dates count, but only birth and death of a father and only the birth
    // of a child, to keep the days close to the person's own lifetime.
    for (const Field& field : kFields)
        AddCertain(person.*field.read, context.nearDays);
    for (const PersonDates* father : fathers) {
        AddCertain(father->birth, context.nearDays);
        AddCertain(father->death, context.nearDays);
    }
    for (const PersonDates* child : children)
        AddCertain(child->birth, context.nearDays);
    return context;
}

void FamilyDates::ReadAll(const RecordDates& dates,
                          const std::unordered_map<qint32, PersonFields>& records,
                          std::span<const std::pair<qint32, qint32>> fatherAndChild,
                          QStringList regimes) {
    // A copy is kept because ContextOf goes through the pairs after construction, when the
    // caller's may be gone.
    m_fatherAndChild.assign(fatherAndChild.begin(), fatherAndChild.end());
    std::vector<const PersonDates*> all;
    all.reserve(records.size());
    // Pointers to the elements are gathered while m_dates is still being filled, so it must be a
    // map that leaves its elements in place as it grows. Each date is read without kin at this
    // point.
    for (const auto& [personId, fields] : records)
        all.push_back(&m_dates.emplace(personId, Read(dates, fields)).first->second);
    // Given regimes take precedence; the guess is made only when there are none, and before any
    // ambiguous date is narrowed.
    m_regimes = regimes.isEmpty() ? GuessRegimes(all) : std::move(regimes);
    // The readings of every regime are kept for the persons with an
    // ambiguous date, whose kin's days may tell it.
    const DateContext inRegimes{m_regimes, {}};
    std::unordered_map<qint32, PersonDates> unchosen;
    for (auto& [personId, person] : m_dates) {
        if (!HasAmbiguous(person))
            continue;
        // The copy must be taken before the loop below narrows the dates, or the later choice
        // would lack the readings dropped there.
        unchosen.emplace(personId, person);
        for (const Field& field : kFields) {
            RecordDate& date = person.*field.read;
            // This context has no days, so Choose goes by the regimes alone. A date it settles can
            // then serve as a fixed day for the person and the kin.
            if (date.IsAmbiguous())
                date = inRegimes.Choose(std::move(date));
        }
    }
    if (unchosen.empty())
        return;
    std::unordered_map<qint32, std::vector<const PersonDates*>> fathers;
    std::unordered_map<qint32, std::vector<const PersonDates*>> children;
    for (const auto& [father, child] : fatherAndChild) {
        const PersonDates* fatherDates = Of(father);
        const PersonDates* childDates = Of(child);
        // Kin are gathered only for persons with an ambiguous date; nobody else needs a context.
        if (fatherDates && childDates && unchosen.contains(child))
            fathers[child].push_back(fatherDates);
        if (fatherDates && childDates && unchosen.contains(father))
            children[father].push_back(childDates);
    }
    // Every context is taken before any date is chosen in it, so that the
    // order of the persons does not matter.
    std::vector<std::pair<qint32, DateContext>> contexts;
    for (const auto& entry : unchosen) {
        const qint32 personId = entry.first;
        // The context uses the dates already narrowed by regime, not the copies in `unchosen`, as
        // these settle fewer days.
        contexts.emplace_back(personId, ContextOf(m_dates.at(personId), fathers[personId],
                                                  children[personId], m_regimes));
    }
    for (const auto& [personId, context] : contexts) {
        const PersonDates& every = unchosen.at(personId);
        PersonDates& person = m_dates.at(personId);
        for (const Field& field : kFields) {
            // The choice starts again from all the readings, so that nearness is weighed first and
            // the regimes after it. Dates that were never ambiguous are left as read.
            if ((every.*field.read).IsAmbiguous())
                person.*field.read = context.Choose(every.*field.read);
        }
    }
}
