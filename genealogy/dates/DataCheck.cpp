/*
 * Runs the date check and the record check over the same loaded data and joins their findings. Run
 * loads rows, fuller records and the genealogy in turn, each only if the one before succeeded,
 * then prepares the records before either check sees them. Merged walks the tree once to put both
 * lists into a single one in tree order.
 */
#include "DataCheck.h"

#include "DateCheck.h"
#include "FirstSpouse.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "RecordCheck.h"
#include "TreeNode.h"
#include "TreeWalk.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// One row a person, in tree order, the reasons of `first` before those of
// `second`; both are in tree order.
std::vector<DateConflict> Merged(const TreeNode* root, std::vector<DateConflict> first,
                                 const std::vector<DateConflict>& second) {
    if (second.empty())
        return first;
    // The second list is looked up by node, while the first is consumed in step with the walk.
    std::unordered_map<const TreeNode*, QString> more;
    for (const DateConflict& finding : second)
        more.emplace(finding.node, finding.reasons);
    std::vector<DateConflict> merged;
    auto next = first.begin();
    for (TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root)) {
        // `next` moves on only when the walk reaches its node, so `first` must be in the walk's
        // order; a row out of place would hold back all rows after it.
        const bool inFirst = next != first.end() && next->node == node;
        const auto inSecond = more.find(node);
        if (!inFirst && inSecond == more.end())
            continue;
        DateConflict row{node, inFirst ? std::move(next->reasons) : QString()};
        if (inFirst)
            ++next;
        if (inSecond != more.end())
            row.reasons +=
                (row.reasons.isEmpty() ? QString() : QStringLiteral("；")) + inSecond->second;
        merged.push_back(std::move(row));
    }
    return merged;
}

} // namespace

std::optional<std::vector<DateConflict>>
DataCheck::Run(const TreeNode* root, CDbConnection& connection, const RecordDates& dates) {
    const std::vector<qint32> personIds = PersonIdsBelow(root);
    const std::optional<PersonRows> rows = CPersonStore::ReadRows(connection, personIds);
    std::optional<PersonRecordStore::Records> records =
        rows ? PersonRecordStore::Read(connection, personIds) : std::nullopt;
    const std::optional<GenealogyRecord> genealogy =
        records ? PersonRecordStore::LoadGenealogy(connection) : std::nullopt;
    if (!genealogy)
        return std::nullopt;
    const std::unordered_map<qint32, PersonFields> fields = FieldsByPerson(*rows);
    // This has to come before the mothers are gathered and the checks run, as both work on the
    // records it has been given.
    for (const auto& [personId, person] : fields)
        TakeFirstSpouse(person, (*records)[personId]);
    // For these persons DateCheck leaves out its test of the mother's age, which assumes the
    // father's first spouse.
    std::unordered_set<qint32> mothersNamed;
    for (const auto& [personId, record] : *records) {
        if (record.mother)
            mothersNamed.insert(personId);
    }
    return Merged(root, DateCheck::Find(root, fields, mothersNamed, dates, genealogy->dateRegimes),
                  RecordCheck::Find(root, fields, *records, *genealogy, dates));
}
