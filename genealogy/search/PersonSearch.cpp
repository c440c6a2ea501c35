/*
 * Searches the labels of the tree's nodes and, once SetRecords has run, the other details of the
 * persons. Names and record texts sit in two FoldedTexts: name text i belongs to m_nodes[i], and
 * record text i to m_records[i], which holds the person id and the label number. Find searches
 * both and joins the results by person id, giving matches in tree order. A FieldHit carries only a
 * text number and an offset, which RecordText and FieldLabel resolve later.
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
        // Node and name are added in the same step, which keeps their numbers equal; Find relies
        // on it.
        m_nodes.push_back(node);
        m_names.Append(codepage::Decode(node->BareLabel()));
    }
}

// Replaces whatever was set before. The text numbers start again from 0, so hits from an earlier
// Find must not be resolved afterwards. Rows go in before records, which puts the hits in a
// person's row ahead of those in the record.
void PersonSearch::SetRecords(const PersonRows& rows, const PersonRecordStore::Records& records) {
    m_records.clear();
    m_recordTexts = FoldedTexts{};
    m_labels.clear();
    m_recordLabels.clear();
    m_hasRecords = true;
    AddRows(rows);
    // The persons in the order of their ids, so that a search gives the
    // same hits in the same order every time.
    std::vector<std::pair<qint32, const PersonRecord*>> byId;
    byId.reserve(records.size());
    for (const auto& [personId, record] : records)
        byId.emplace_back(personId, &record);
    // The pairs point into `records` and are used only within this call.
    std::sort(byId.begin(), byId.end());
    for (const auto& [personId, record] : byId)
        AddRecord(personId, *record);
}

void PersonSearch::AddRows(const PersonRows& rows) {
    // Without an id column no text could be tied to a person, so the rows are left out altogether.
    const std::optional<size_t> idColumn = PersonIdColumn(rows.columns);
    if (!idColumn)
        return;
    struct FieldColumn {
        size_t index;
        const PersonColumn* column;
        qint32 label;
    };
    std::vector<FieldColumn> fieldColumns;
    for (size_t i = 0; i < rows.columns.size(); ++i) {
        const PersonColumn* column = PersonColumnNamed(rows.columns[i]);
        // The name is skipped because the node labels already cover it; adding it would report the
        // same hit twice.
        if (column && column->field != &PersonFields::personName) {
            // Takes the number of the label pushed on the next line, so the order of the two
            // matters. All rows share this one label for the column.
            fieldColumns.push_back({i, column, qint32(m_labels.size())});
            m_labels.push_back(SearchFieldLabel(column->field));
        }
    }
    for (const DbResultSet::Row& row : rows.rows) {
        const qint32 personId = qint32(row.at(*idColumn).integer());
        for (const FieldColumn& field : fieldColumns) {
            const DbVariant& value = row.at(field.index);
            // A column's placeholder means that nothing was recorded, so searching for it should
            // find nobody.
            if (!value.CarriesText() || value.text().empty() ||
                value.text() == field.column->placeholder)
                continue;
            Add(personId, field.label, QString::fromStdString(value.text()));
        }
    }
}

void PersonSearch::AddRecord(qint32 personId, const PersonRecord& record) {
    // Empty texts are dropped before RecordLabel runs, so no label is made for a field that nobody
    // filled in.
    const auto add = [&](RecordField field, const QString& text, const QString& kind = {}) {
        if (!text.isEmpty())
            Add(personId, RecordLabel(field, kind), text);
    };
    add(RecordField::CourtesyName, record.courtesyName);
    add(RecordField::ArtName, record.artName);
    for (const PersonName& name : record.otherNames)
        add(RecordField::OtherName, name.text, name.kind);
    add(RecordField::Rank, record.rank);
    add(RecordField::Branch, record.branch);
    add(RecordField::Residence, record.residence);
    for (size_t i = 0; i < record.spouses.size(); ++i) {
        const PersonSpouse& spouse = record.spouses[i];
        // The first spouse's name and dates are searched in the row.
        if (i > 0) {
            add(RecordField::SpouseName, spouse.FullName(), spouse.role);
            add(RecordField::SpouseBirth, spouse.birth, spouse.role);
            add(RecordField::SpouseDeath, spouse.death, spouse.role);
            add(RecordField::SpouseBurial, spouse.burial, spouse.role);
        }
        // Origin and note are added for the first spouse too, unlike the fields above.
        add(RecordField::SpouseOrigin, spouse.origin, spouse.role);
        add(RecordField::SpouseNote, spouse.note, spouse.role);
    }
    for (const PersonEvent& event : record.events) {
        add(RecordField::EventKind, event.kind);
        add(RecordField::EventDate, event.date, event.kind);
        add(RecordField::EventPlace, event.place, event.kind);
        add(RecordField::EventNote, event.note, event.kind);
    }
    for (const PersonCitation& citation : record.citations) {
        add(RecordField::CitationPage, citation.page);
        add(RecordField::CitationNote, citation.note);
    }
}

// The only place that adds record texts. The two appends must stay paired, since the position in
// one is the number in the other.
void PersonSearch::Add(qint32 personId, qint32 label, const QString& text) {
    m_records.push_back({personId, label});
    m_recordTexts.Append(text);
}

// Returns the number of the label for a field and kind, making it on first use. Two events of the
// same kind share one label for their dates, while another kind gets its own.
qint32 PersonSearch::RecordLabel(RecordField field, const QString& kind) {
    const std::pair<int, QString> key(int(field), kind);
    if (const auto found = m_recordLabels.constFind(key); found != m_recordLabels.cend())
        return *found;
    const auto label = qint32(m_labels.size());
    m_labels.push_back(SearchFieldLabel(field, kind));
    m_recordLabels.insert(key, label);
    return label;
}

std::vector<qint32> PersonSearch::PersonIds() const {
    std::vector<qint32> ids;
    ids.reserve(m_nodes.size());
    for (const TreeNode* node : m_nodes) {
        if (node->personId != 0)
            ids.push_back(node->personId);
    }
    std::sort(ids.begin(), ids.end());
    // Removes only neighbouring repeats, hence the sort before it: ids 5, 0, 2, 5 end as 2, 5.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::vector<PersonMatch> PersonSearch::Find(const QString& query, Scope scope) const {
    const QString folded = SearchFold::Of(query.trimmed());
    std::vector<PersonMatch> found;
    // A query of blanks is empty after trimming and finds nobody.
    if (folded.isEmpty())
        return found;
    // Stays empty in a narrower scope, so the loop below then yields name hits only.
    std::unordered_map<qint32, std::vector<FieldHit>> recordHits;
    if (scope == Scope::AllFields) {
        // Texts are kept in the order of the row's columns, then of the record.
        for (const FoldedTexts::Hit& hit : m_recordTexts.Find(folded))
            recordHits[m_records[size_t(hit.text)].personId].push_back({hit.text, hit.offset});
    }
    const std::vector<FoldedTexts::Hit> nameHits = m_names.Find(folded);
    // Name hits come in ascending order with at most one for each text, so a single iterator keeps
    // pace with the nodes. With hits in names 1 and 3 it waits at 1 until i is 1, then at 3.
    auto nameHit = nameHits.begin();
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        PersonMatch match{m_nodes[i], {}};
        if (nameHit != nameHits.end() && size_t(nameHit->text) == i) {
            // The number -1 marks a hit in the name: RecordText gives an empty text for it, and
            // FieldLabel the label of the name.
            match.hits.push_back({-1, nameHit->offset});
            ++nameHit;
        }
        // Looked up by person, so someone who stands at several nodes is found at each of them
        // with the same record hits. They are copied, not moved, for that reason.
        if (const auto record = recordHits.find(m_nodes[i]->personId); record != recordHits.end())
            match.hits.insert(match.hits.end(), record->second.begin(), record->second.end());
        if (!match.hits.empty())
            found.push_back(std::move(match));
    }
    return found;
}

QString PersonSearch::RecordText(const FieldHit& hit) const {
    return m_recordTexts.Text(hit.text).toString();
}

QString PersonSearch::FieldLabel(const FieldHit& hit) const {
    if (hit.text < 0 || hit.text >= qsizetype(m_records.size()))
        return SearchFieldLabel(&PersonFields::personName);
    // Two steps: the text number leads to its record entry, and that entry's label number to the
    // shared label.
    return m_labels[size_t(m_records[size_t(hit.text)].label)];
}
