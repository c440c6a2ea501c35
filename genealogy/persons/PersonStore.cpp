/*
 * Reads, edits, deletes and restores the rows of PersonInfo, keeping no state between calls: the
 * caller holds the baseline that tells what the database last accepted. Save looks for the row and
 * hands on to Insert or Update; Update sends just the differences, and the baseline moves up to
 * the shown fields once the engine has taken them. These edits name their columns from
 * kPersonColumns, while ReadRows and InsertRows carry whole rows under the engine's own column
 * names. To undo a deletion, ReadRows has to run before Delete, and its result goes to InsertRows.
 */
#include "PersonStore.h"

#include "CodePage.h"
#include "DatabaseSchema.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "IdGroups.h"
#include "OneChange.h"
#include "PersonColumn.h"

#include <algorithm>
#include <vector>

namespace {

const QByteArray kReadStatement = "select * from PersonInfo where idd=?";

// Insert and Update both take their values from here, so the description has the same stored form
// whichever of them writes it. Update compares the fields before this conversion, as the panel
// holds them.
CodePageText StoredValue(const PersonColumn& column, const PersonFields& fields) {
    const CodePageText& value = fields.*column.field;
    return column.field == &PersonFields::description ? StoredDescription(value) : value;
}

} // namespace

CPersonStore::LoadOutcome CPersonStore::Load(CDbConnection& connection, qint32 personId,
                                             PersonFields& fields) {
    // Kept aside because the reset below empties every field; the name survives in all three
    // outcomes.
    const QByteArray name = fields.personName;
    fields = PersonFields{};
    fields.personName = name;
    if (personId == 0)
        return LoadOutcome::NoRow;
    CDbRecordset recordset;
    recordset.Attach(connection.Execute(kReadStatement, {DbVariant::Int32(personId)}));
    if (recordset.IsEof())
        return LoadOutcome::NoRow;
    if (!recordset.IsOpen())
        return LoadOutcome::Failed;
    PersonFields read;
    for (const PersonColumn& column : kPersonColumns) {
        if (column.field == &PersonFields::personName)
            continue; // the name is the node label's
        CodePageText& value = read.*column.field;
        // A column that can't be read leaves its field empty and the load goes on. Trimming comes
        // before the placeholder test, so a placeholder stored with trailing blanks is still
        // recognised.
        if (recordset.GetFieldText(column.name, value) == FieldRead::Read)
            value = codepage::TrimTrailingBlanks(value);
        if (value == column.placeholder)
            value.clear(); // never shown, so never written back
    }
    // The loop skipped the name, so without this line the assignment below would blank it.
    read.personName = name;
    fields = read;
    return LoadOutcome::Found;
}

CPersonStore::SaveOutcome CPersonStore::Save(CDbConnection& connection, qint32 personId,
                                             PersonFields& baseline, const PersonFields& shown,
                                             bool mayInsert) {
    if (!connection.IsOpen() || personId == 0)
        return SaveOutcome::NothingSaved;
    // This read decides only between inserting and updating. The values found are not compared
    // with the baseline, so a column changed elsewhere stays as it is unless the same field was
    // edited here.
    CDbRecordset recordset;
    recordset.Attach(connection.Execute(kReadStatement, {DbVariant::Int32(personId)}));
    if (recordset.IsEof()) {
        if (!mayInsert)
            return SaveOutcome::NothingSaved;
        if (!Insert(connection, personId, shown))
            return SaveOutcome::InsertRefused;
        baseline = shown;
        return SaveOutcome::Inserted;
    }
    return Update(connection, personId, baseline, shown);
}

CPersonStore::SaveOutcome CPersonStore::Update(CDbConnection& connection, qint32 personId,
                                               PersonFields& baseline, const PersonFields& shown) {
    if (personId == 0)
        return SaveOutcome::NothingSaved;
    QByteArray assignments;
    std::vector<DbVariant> values;
    for (const PersonColumn& column : kPersonColumns) {
        if (baseline.*column.field == shown.*column.field)
            continue;
        // Column names go into the text and values are bound by position, so both grow together:
        // two changed fields give "a=?, b=?" with two values in that order.
        assignments += (assignments.isEmpty() ? "" : ", ") + QByteArray(column.name) + "=?";
        values.push_back(DbVariant::Text(StoredValue(column, shown)));
    }
    // Comes before the connection test, so an unedited person gives Unchanged even while the
    // database is closed.
    if (values.empty()) {
        baseline = shown;
        return SaveOutcome::Unchanged;
    }
    if (!connection.IsOpen())
        return SaveOutcome::NothingSaved; // kept, so the change is sent once the database is back
    // The id goes last because its parameter, in the where clause, follows all the assignments.
    values.push_back(DbVariant::Int32(personId));
    if (!connection.Execute("update PersonInfo set " + assignments + " where idd=?", values))
        return SaveOutcome::UpdateRefused;
    baseline = shown;
    return SaveOutcome::Updated;
}

// A refusal is not reported here; the overload taking a list returns one.
void CPersonStore::Delete(CDbConnection& connection, qint32 personId) {
    if (connection.IsOpen())
        connection.Execute("delete from PersonInfo where PersonInfo.idd=?",
                           {DbVariant::Int32(personId)});
}

bool CPersonStore::Delete(CDbConnection& connection, const std::vector<qint32>& personIds) {
    if (!connection.IsOpen())
        return true;
    return InOneChange(connection, [&] {
        return ForEachIdGroup(
            personIds, [&](const QByteArray& ids, const std::vector<DbVariant>& values) {
                return connection.Execute("delete from PersonInfo where idd in " + ids, values) !=
                       nullptr;
            });
    });
}

std::optional<PersonRows> CPersonStore::ReadRows(CDbConnection& connection,
                                                 const std::vector<qint32>& personIds) {
    if (!connection.IsOpen())
        return std::nullopt;
    PersonRows read;
    const bool whole =
        ForEachIdGroup(personIds, [&](const QByteArray& ids, const std::vector<DbVariant>& values) {
            const DbResultSetPtr result = connection.Execute(
                "select * from PersonInfo where idd in " + ids + " order by NO", values);
            if (!result)
                return false;
            // Every group runs the same select, so the names from the first result fit the rows of
            // the later ones.
            if (read.columns.empty())
                read.columns = result->ColumnNames();
            read.rows.insert(read.rows.end(), result->Rows().begin(), result->Rows().end());
            return true;
        });
    if (!whole)
        return std::nullopt;
    return read;
}

bool CPersonStore::InsertRows(CDbConnection& connection, const PersonRows& rows,
                              const InsertProgress& progress) {
    if (!connection.IsOpen())
        return false;
    if (rows.IsEmpty())
        return true;
    QByteArray columns;
    QByteArray oneRow;
    for (const std::string& column : rows.columns) {
        // Taken before columns grows, so the one test serves both lists.
        const char* separator = columns.isEmpty() ? "" : ", ";
        // Names come from the table itself, so they are quoted and an inner quote is doubled: a"b
        // becomes "a""b".
        columns += separator + ('"' + QByteArray::fromStdString(column).replace('"', "\"\"") + '"');
        oneRow += separator + QByteArray("?");
    }
    oneRow = '(' + oneRow + ')';
    // As many rows to a statement as the engine takes parameters: a clan
    // comes back in hundreds of statements, not tens of thousands.
    const size_t rowsPerStatement =
        std::max<size_t>(1, kParametersPerStatement / rows.columns.size());
    return InOneChange(connection, [&] {
        // With 10 rows to a statement, 25 rows go as 0 to 9, 10 to 19 and 20 to 24. The step is at
        // least 1, so the loop advances even if a single row has more columns than the parameter
        // limit.
        for (size_t first = 0; first < rows.rows.size(); first += rowsPerStatement) {
            const size_t last = std::min(rows.rows.size(), first + rowsPerStatement);
            QByteArray valueLists;
            std::vector<DbVariant> values;
            for (size_t i = first; i < last; ++i) {
                valueLists += (valueLists.isEmpty() ? "" : ", ") + oneRow;
                values.insert(values.end(), rows.rows[i].begin(), rows.rows[i].end());
            }
            if (!connection.Execute("insert into PersonInfo (" + columns + ") values " + valueLists,
                                    values))
                return false;
            // Called inside the change, after each statement: in the example above it hears 10, 20
            // and 25 of 25. Even the last call can still stop the whole insertion.
            if (progress && !progress(last, rows.rows.size()))
                return false;
        }
        return true;
    });
}

qint32 CPersonStore::LargestId(CDbConnection& connection) {
    if (!connection.IsOpen())
        return 0;
    CDbRecordset recordset;
    // PersonRecord is named only when its tables exist, since the engine would refuse a statement
    // on a missing table. Largest ids of 40 in PersonInfo and 57 in PersonRecord give 57; ids
    // present in both don't matter to max, so union all need not remove them.
    recordset.Attach(connection.Execute(
        HasPersonRecordTables(connection)
            ? "select max(idd) as largest from (select idd from PersonInfo union all "
              "select idd from PersonRecord)"
            : "select max(idd) as largest from PersonInfo"));
    CodePageText largest;
    if (recordset.GetFieldText("largest", largest) != FieldRead::Read)
        return 0;
    return largest.toInt(); // empty without rows, so 0
}

// Writes every column, empty fields included, with the id first in both the column list and the
// values. Save calls it only after finding the connection open, the id not 0 and no row there.
bool CPersonStore::Insert(CDbConnection& connection, qint32 personId, const PersonFields& shown) {
    QByteArray columns = "idd";
    QByteArray parameters = "?";
    std::vector<DbVariant> values{DbVariant::Int32(personId)};
    for (const PersonColumn& column : kPersonColumns) {
        columns += ", " + QByteArray(column.name);
        parameters += ", ?";
        values.push_back(DbVariant::Text(StoredValue(column, shown)));
    }
    return connection.Execute(
               "insert into PersonInfo (" + columns + ") values (" + parameters + ')', values) !=
           nullptr;
}
