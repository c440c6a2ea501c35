/*
 * Sorts the persons of a tree into kept, living and hidden, and either counts them or rewrites the
 * content to match. CountWithheld and Withhold walk the same PersonIds and ask the same
 * TreatmentOf, so with equal arguments they return equal counts. Withhold strips a living person
 * as soon as it meets one, but only collects the hidden ids and passes them to Hide after the
 * walk. Details live in two maps keyed by person id, `records` for the row and `personRecords` for
 * the rest, and either may lack an entry, so each lookup allows for a miss.
 */
#include "ExportPrivacy.h"

#include "CodePage.h"
#include "GenealogyContent.h"
#include "PersonLiving.h"
#include "RecordDates.h"

#include <QStringList>

#include <unordered_set>
#include <vector>

namespace {

// These outlive every call because Find hands out references to them; a default built on the spot
// would be gone before TreatmentOf read it.
const PersonRecord kOlderFileRecord;
const PersonFields kNoFields;

// Returns a reference into `map` or to `none` itself, so `none` must live as long as the result is
// used.
template <typename Map>
const typename Map::mapped_type& Find(const Map& map, qint32 id,
                                      const typename Map::mapped_type& none) {
    const auto found = map.find(id);
    return found == map.end() ? none : found->second;
}

// The persons of the tree, each once, in pre-order of their first node.
std::vector<qint32> PersonIds(const TreeItemList& tree) {
    std::vector<qint32> ids;
    std::unordered_set<qint32> seen;
    for (int i = 1; i <= tree.count && i < static_cast<int>(tree.entries.size()); ++i) {
        const qint32 id = tree.entries[static_cast<size_t>(i)].personId;
        // Ids of 0 or below are passed over, and a repeated id counts at its first node only:
        // nodes with ids 5, 0, 7, 5 give 5, 7.
        if (id > 0 && seen.insert(id).second)
            ids.push_back(id);
    }
    return ids;
}

// The parent entry of each entry of a consistent list (0 for the top).
std::vector<int> ParentEntries(const TreeItemList& tree) {
    std::vector<int> parents(tree.entries.size(), 0);
    struct Open {
        int entry;
        int childrenLeft;
    };
    // The entries still waiting for children, innermost last. Child counts 1, 2, 0, 0 give the
    // parents 0, 1, 2, 2: entry 4 first pops the childless entry 3 and then takes the last place
    // under entry 2.
    std::vector<Open> open;
    for (int i = 1; i <= tree.count && i < static_cast<int>(tree.entries.size()); ++i) {
        // A loop, since one last child can complete several ancestors at once.
        while (!open.empty() && open.back().childrenLeft == 0)
            open.pop_back();
        if (!open.empty()) {
            parents[static_cast<size_t>(i)] = open.back().entry;
            --open.back().childrenLeft;
        }
        open.push_back({i, tree.entries[static_cast<size_t>(i)].childCount});
    }
    return parents;
}

// Without a calendar only the user's word says who is living.
bool CountsLiving(const PersonRecord& record, const PersonFields& fields, const RecordDates* dates,
                  QDate today) {
    return dates ? IsLiving(record, fields, *dates, today) : record.living.value_or(false);
}

enum class Treatment { Kept, Living, Hidden };

Treatment TreatmentOf(const GenealogyContent& content, qint32 id, const RecordDates* dates,
                      QDate today) {
    const PersonRecord& record = Find(content.personRecords, id, kOlderFileRecord);
    // Asked before the living test, so a private person who is also living counts as hidden only
    // and the two counts never overlap.
    if (record.privacy == PersonPrivacy::Private)
        return Treatment::Hidden;
    return CountsLiving(record, Find(content.records, id, kNoFields), dates, today)
               ? Treatment::Living
               : Treatment::Kept;
}

// A spouse has only her own dates to be judged by, encoded here because PersonFields holds code
// page text; no mark of the user is looked up for her.
bool SpouseCountsLiving(const PersonSpouse& spouse, const RecordDates* dates, QDate today) {
    PersonFields fields;
    fields.birth = codepage::Encode(spouse.birth);
    fields.death = codepage::Encode(spouse.death);
    return CountsLiving(kOlderFileRecord, fields, dates, today);
}

void WithholdSpouse(PersonSpouse& spouse) {
    spouse.origin.clear();
    spouse.birth.clear();
    spouse.death.clear();
    spouse.burial.clear();
    spouse.note.clear();
}

void WithholdLivingSpouses(GenealogyContent& content, qint32 id, const RecordDates* dates,
                           QDate today) {
    const auto found = content.personRecords.find(id);
    if (found == content.personRecords.end())
        return;
    std::vector<PersonSpouse>& spouses = found->second.spouses;
    for (size_t i = 0; i < spouses.size(); ++i) {
        if (!SpouseCountsLiving(spouses[i], dates, today))
            continue;
        WithholdSpouse(spouses[i]);
        // The row repeats the dates of the first spouse, so both copies must go together.
        if (i == 0) {
            if (const auto row = content.records.find(id); row != content.records.end()) {
                row->second.spouseBirth.clear();
                row->second.spouseDeath.clear();
                row->second.spouseBurial.clear();
            }
        }
    }
}

void WithholdLiving(GenealogyContent& content, qint32 id) {
    if (const auto row = content.records.find(id); row != content.records.end()) {
        // The row is rebuilt from the two names, so a field added to PersonFields is withheld by
        // itself. The record below is cleared member by member, so a new detail there stays until
        // it is cleared here as well.
        PersonFields kept;
        kept.personName = row->second.personName;
        kept.spouseName = row->second.spouseName;
        row->second = kept;
    }
    if (const auto found = content.personRecords.find(id); found != content.personRecords.end()) {
        PersonRecord& record = found->second;
        record.residence.clear();
        // Each spouse of a living person is stripped, whether or not she counts as living.
        for (PersonSpouse& spouse : record.spouses)
            WithholdSpouse(spouse);
        record.events.clear();
        record.citations.clear();
    }
}

void Hide(GenealogyContent& content, const std::unordered_set<qint32>& hidden) {
    static const CodePageText kNobody = codepage::Encode(QStringLiteral("（不公开）"));
    const std::vector<int> parents = ParentEntries(content.tree);
    for (size_t i = 1; i < content.tree.entries.size() && i <= content.tree.count; ++i) {
        TreeItemEntry& entry = content.tree.entries[i];
        // Only the text changes. The child count must stay, or ParentEntries and the shape of the
        // tree would no longer fit the list.
        if (hidden.contains(entry.personId)) {
            entry.text = kNobody;
            continue;
        }
        // For a top entry this reads entry 0, which exists whenever the loop runs; the next test
        // discards the result.
        const qint32 parentId = content.tree.entries[static_cast<size_t>(parents[i])].personId;
        if (parents[i] == 0 || !hidden.contains(parentId))
            continue;
        // `mother` is an index into the father's spouses, which is meaningless once his record is
        // erased below.
        if (const auto child = content.personRecords.find(entry.personId);
            child != content.personRecords.end())
            child->second.mother.reset();
    }
    for (const qint32 id : hidden) {
        content.records.erase(id);
        content.personRecords.erase(id);
    }
}

} // namespace

QString WithholdingSummary(const Withholding& withholding) {
    QStringList parts;
    if (withholding.living > 0)
        parts.push_back(
            QStringLiteral("隐去在世者 %1 人的生卒、地点和备注").arg(withholding.living));
    if (withholding.hidden > 0)
        parts.push_back(QStringLiteral("略去私密者 %1 人").arg(withholding.hidden));
    // With no parts the sentence would be a bare "将。", hence the early empty string.
    return parts.isEmpty() ? QString()
                           : QStringLiteral("将%1。").arg(parts.join(QStringLiteral("，")));
}

Withholding CountWithheld(const GenealogyContent& content, const RecordDates* dates, QDate today) {
    Withholding count;
    for (const qint32 id : PersonIds(content.tree)) {
        switch (TreatmentOf(content, id, dates, today)) {
        case Treatment::Living: ++count.living; break;
        case Treatment::Hidden: ++count.hidden; break;
        case Treatment::Kept: break;
        }
    }
    return count;
}

Withholding Withhold(GenealogyContent& content, const RecordDates* dates, QDate today) {
    Withholding count;
    std::unordered_set<qint32> hidden;
    for (const qint32 id : PersonIds(content.tree)) {
        switch (TreatmentOf(content, id, dates, today)) {
        case Treatment::Living:
            ++count.living;
            // Changes the entries of this id alone, so the treatment of the persons still to come
            // is not affected.
            WithholdLiving(content, id);
            break;
        case Treatment::Hidden:
            ++count.hidden;
            hidden.insert(id);
            break;
        case Treatment::Kept: WithholdLivingSpouses(content, id, dates, today); break;
        }
    }
    // Waits for the complete set, since a child is recognised by its parent's id being in it. The
    // private mark is erased with the record, so the count has to be taken from this call.
    Hide(content, hidden);
    return count;
}
