/*
 * Searches folded copies of names and record texts and joins the two kinds of hit per node. The
 * constructor walks the tree once and SetRecords fills the record texts, so Find touches neither
 * the tree's structure nor the database. Names are tied to nodes by position, records by person
 * id. PersonIds gives the ids to read between construction and SetRecords; without that step Find
 * matches names only.
 */
#include "PersonSearch.h"

#include "CodePage.h"
#include "PersonColumn.h"
#include "SearchFold.h"
#include "TreeNode.h"
#include "TreeWalk.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

PersonSearch::PersonSearch(const TreeNode* root) {
    for (TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root)) {
        m_nodes.push_back(node);
        m_names.Append(codepage::Decode(node->BareLabel()));
    }
}

void PersonSearch::SetRecords(const PersonRows& rows) {
    m_records.clear();
    m_recordTexts = FoldedTexts{};
    m_hasRecords = true;
    // Without an id column no text could be tied to a person, so the records stay empty, although
    // HasRecords is already true.
    const std::optional<size_t> idColumn = PersonIdColumn(rows.columns);
    if (!idColumn)
        return;
    std::vector<std::pair<size_t, const PersonColumn*>> fieldColumns;
    for (size_t i = 0; i < rows.columns.size(); ++i) {
        const PersonColumn* column = PersonColumnNamed(rows.columns[i]);
        if (column && column->field != &PersonFields::personName)
            fieldColumns.emplace_back(i, column);
    }
    for (const DbResultSet::Row& row : rows.rows) {
        const qint32 personId = qint32(row.at(*idColumn).integer());
        for (const auto& [index, column] : fieldColumns) {
            const DbVariant& value = row.at(index);
            if (!value.CarriesText() || value.text().empty() || value.text() == column->placeholder)
                continue;
            // Both lists grow together, skipped values entering neither, so the text number of a
            // hit is also the index into m_records.
            m_records.push_back({personId, column->field, QString::fromStdString(value.text())});
            m_recordTexts.Append(m_records.back().text);
        }
    }
}

std::vector<qint32> PersonSearch::PersonIds() const {
    std::vector<qint32> ids;
    ids.reserve(m_nodes.size());
    for (const TreeNode* node : m_nodes) {
        if (node->personId != 0)
            ids.push_back(node->personId);
    }
    // std::unique drops only neighbouring duplicates, hence the sort first.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::vector<PersonMatch> PersonSearch::Find(const QString& query, Scope scope) const {
    const QString folded = SearchFold::Of(query.trimmed());
    std::vector<PersonMatch> found;
    if (folded.isEmpty())
        return found;
    std::unordered_map<qint32, std::vector<FieldHit>> recordHits;
    if (scope == Scope::AllFields) {
        // Texts are kept in the order of the row's columns.
        for (const FoldedTexts::Hit& hit : m_recordTexts.Find(folded)) {
            const StoredText& stored = m_records[size_t(hit.text)];
            recordHits[stored.personId].push_back({stored.field, hit.text, hit.offset});
        }
    }
    // Name hits come in ascending text order, one per text, so a single pass over the nodes pairs
    // them up: with hits for texts 1 and 3, nameHit waits at 1 until i reaches it, then at 3.
    const std::vector<FoldedTexts::Hit> nameHits = m_names.Find(folded);
    auto nameHit = nameHits.begin();
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        PersonMatch match{m_nodes[i], {}};
        if (nameHit != nameHits.end() && size_t(nameHit->text) == i) {
            match.hits.push_back({&PersonFields::personName, -1, nameHit->offset});
            ++nameHit;
        }
        // The hits are copied, not moved, because several nodes may share one person id and each
        // needs the full list.
        if (const auto record = recordHits.find(m_nodes[i]->personId); record != recordHits.end())
            match.hits.insert(match.hits.end(), record->second.begin(), record->second.end());
        if (!match.hits.empty())
            found.push_back(std::move(match));
    }
    return found;
}

QString PersonSearch::RecordText(const FieldHit& hit) const {
    if (hit.text < 0 || hit.text >= qsizetype(m_records.size()))
        return {};
    return m_records[size_t(hit.text)].text;
}
