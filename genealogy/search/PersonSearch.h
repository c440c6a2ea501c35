#pragma once

#include "FoldedTexts.h"
#include "PersonRecordStore.h"
#include "PersonRows.h"
#include "SearchFieldLabel.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

struct TreeNode;

// A field of a person in which a query was found (PersonSearch::FieldLabel
// names it).
struct FieldHit {
    qsizetype text;   // the record text it was found in; -1 for the bare name of the label
    qsizetype offset; // where in that text
};

// A person found: the node and every field holding the query, the name
// first, then in the order of the table's columns, then in the order of
// the fuller record (PersonRecord).
struct PersonMatch {
    TreeNode* node;
    std::vector<FieldHit> hits;
};

// Finds persons by any part of their names, and of their records when
// they are given, whether either is written in simplified or traditional
// characters (SearchFold).  What is searched is taken when it is given:
// the names at construction, the records by SetRecords; change the tree
// and the search must be made anew.  The nodes must outlive the search.
class PersonSearch {
public:
    enum class Scope {
        Names,     // the bare names of the labels
        AllFields, // and every field of the records given
    };

    // The names of every node below `root`, in tree order.
    explicit PersonSearch(const TreeNode* root);

    // The records to search: `rows` as CPersonStore::ReadRows gives them,
    // keyed by column idd, where a column's placeholder counts as empty, and
    // so does the name, which the labels give; `records` as
    // PersonRecordStore::Read gives them, whose first spouse's name and
    // dates are those of the rows.  Replaces the records before.
    void SetRecords(const PersonRows& rows, const PersonRecordStore::Records& records);
    [[nodiscard]] bool HasRecords() const { return m_hasRecords; }
    // The person ids of the nodes searched, each once, without 0: the
    // records to read for SetRecords.
    [[nodiscard]] std::vector<qint32> PersonIds() const;

    // Every node whose name, or with AllFields whose person's record,
    // holds `query` after both are folded, in tree order.  Blanks around
    // the query are dropped; none for a blank query.
    [[nodiscard]] std::vector<PersonMatch> Find(const QString& query, Scope scope) const;

    // The text a record hit was found in, as written; empty for the name.
    [[nodiscard]] QString RecordText(const FieldHit& hit) const;
    // The field of a hit in Chinese (SearchFieldLabel): "姓名" for the name.
    [[nodiscard]] QString FieldLabel(const FieldHit& hit) const;

private:
    // Whose a text of m_recordTexts is, and which of m_labels names it.
    struct StoredText {
        qint32 personId;
        qint32 label;
    };

    void AddRows(const PersonRows& rows);
    void AddRecord(qint32 personId, const PersonRecord& record);
    void Add(qint32 personId, qint32 label, const QString& text);
    // The label of a field of the fuller record, each told once.
    qint32 RecordLabel(RecordField field, const QString& kind);

    std::vector<TreeNode*> m_nodes; // in tree order, one text of m_names each
    FoldedTexts m_names;
    std::vector<StoredText> m_records; // one text of m_recordTexts each
    FoldedTexts m_recordTexts;
    std::vector<QString> m_labels;
    QHash<std::pair<int, QString>, qint32> m_recordLabels;
    bool m_hasRecords = false;
};
