#include "PersonStore.h"

#include "DbConnection.h"
#include "DbRecordset.h"

#include <vector>

namespace {

struct ColumnOfField {
    const char* column;
    QByteArray PersonFields::*field;
};

// The order in which changed columns join an update.
constexpr ColumnOfField kUpdateOrder[] = {
    {"name", &PersonFields::personName},         {"name_w", &PersonFields::spouseName},
    {"deathdate", &PersonFields::death},         {"birthdate", &PersonFields::birth},
    {"deathAddr", &PersonFields::burial},        {"deathdate_w", &PersonFields::spouseDeath},
    {"birthdate_w", &PersonFields::spouseBirth}, {"deathAddr_w", &PersonFields::spouseBurial},
    {"description", &PersonFields::description},
};

// The columns a load reads, in the order it reads them.
constexpr ColumnOfField kLoadOrder[] = {
    {"name_w", &PersonFields::spouseName},        {"birthdate", &PersonFields::birth},
    {"deathdate", &PersonFields::death},          {"deathaddr", &PersonFields::burial},
    {"birthdate_w", &PersonFields::spouseBirth},  {"deathdate_w", &PersonFields::spouseDeath},
    {"deathaddr_w", &PersonFields::spouseBurial}, {"description", &PersonFields::description},
};

const QByteArray kReadStatement = "select * from PersonInfo where idd=?";

QByteArray StoredValue(const ColumnOfField& column, const PersonFields& fields) {
    const QByteArray& value = fields.*column.field;
    return column.field == &PersonFields::description ? StoredDescription(value) : value;
}

} // namespace

CPersonStore::LoadOutcome CPersonStore::Load(CDbConnection& connection, qint32 personId,
                                             PersonFields& fields) {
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
    for (const ColumnOfField& column : kLoadOrder) {
        CodePageText& value = read.*column.field;
        if (recordset.GetFieldText(column.column, value) == FieldRead::Read)
            value = TrimTrailingSpace(value);
    }
    read.personName = name;
    fields = read;
    return LoadOutcome::Found;
}

CPersonStore::SaveOutcome CPersonStore::Save(CDbConnection& connection, qint32 personId,
                                             PersonFields& baseline, const PersonFields& shown,
                                             bool mayInsert) {
    if (!connection.IsOpen() || personId == 0)
        return SaveOutcome::NothingSaved;
    CDbRecordset recordset;
    recordset.Attach(connection.Execute(kReadStatement, {DbVariant::Int32(personId)}));
    if (recordset.IsEof()) {
        if (!mayInsert)
            return SaveOutcome::NothingSaved;
        InsertPlaceholders(connection, personId);
        return SaveOutcome::PlaceholderInserted;
    }
    return Update(connection, personId, baseline, shown);
}

CPersonStore::SaveOutcome CPersonStore::Update(CDbConnection& connection, qint32 personId,
                                               PersonFields& baseline, const PersonFields& shown) {
    if (personId == 0)
        return SaveOutcome::NothingSaved;
    QByteArray assignments;
    std::vector<DbVariant> values;
    for (const ColumnOfField& column : kUpdateOrder) {
        if (baseline.*column.field == shown.*column.field)
            continue;
        assignments += (assignments.isEmpty() ? "" : ", ") + QByteArray(column.column) + "=?";
        values.push_back(DbVariant::Text(StoredValue(column, shown)));
    }
    if (values.empty()) {
        baseline = shown;
        return SaveOutcome::Unchanged;
    }
    if (!connection.IsOpen())
        return SaveOutcome::NothingSaved; // kept, so the change is sent once the database is back
    values.push_back(DbVariant::Int32(personId));
    if (!connection.Execute("update PersonInfo set " + assignments + " where idd=?", values))
        return SaveOutcome::UpdateRefused;
    baseline = shown;
    return SaveOutcome::Updated;
}

void CPersonStore::Delete(CDbConnection& connection, qint32 personId) {
    if (connection.IsOpen())
        connection.Execute("delete from PersonInfo where PersonInfo.idd=?",
                           {DbVariant::Int32(personId)});
}

void CPersonStore::Delete(CDbConnection& connection, const std::vector<qint32>& personIds) {
    if (!connection.IsOpen())
        return;
    const bool inTransaction = connection.Execute("begin") != nullptr;
    for (qint32 personId : personIds)
        Delete(connection, personId);
    if (inTransaction)
        connection.Execute("commit");
}

qint32 CPersonStore::LargestId(CDbConnection& connection) {
    if (!connection.IsOpen())
        return 0;
    CDbRecordset recordset;
    recordset.Attach(connection.Execute("select max(idd) as largest from PersonInfo"));
    CodePageText largest;
    if (recordset.GetFieldText("largest", largest) != FieldRead::Read)
        return 0;
    return largest.toInt(); // empty without rows, so 0
}

void CPersonStore::InsertPlaceholders(CDbConnection& connection, qint32 personId) {
    std::vector<DbVariant> values{DbVariant::Int32(personId), DbVariant::Text("???")};
    for (const char* placeholder : {"?a", "?b", "?c", "?d", "?e", "?f", "?g", "?h"})
        values.push_back(DbVariant::Text(placeholder));
    connection.Execute("insert into PersonInfo (idd, name, birthdate, deathdate, "
                       "deathaddr, name_w, birthdate_w, deathdate_w, deathaddr_w, "
                       "description) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       values);
}
