#include "PersonStore.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "Prompt.h"

#include <QString>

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

const char* const CPersonStore::kUpdateFailedText = "人员信息保存失败！下次保存时将再试。";

CPersonStore::LoadOutcome CPersonStore::Load(CDbConnection& connection, qint32 personId,
                                             PersonFields& fields) {
    const QByteArray name = fields.personName;
    fields = PersonFields{};
    fields.personName = name;
    if (personId == 0)
        return LoadOutcome::NoRow;
    CDbRecordset recordset(m_prompt);
    recordset.Attach(connection.Execute(kReadStatement, {DbVariant::Int32(personId)}));
    if (recordset.IsEof())
        return LoadOutcome::NoRow;
    PersonFields read;
    for (const ColumnOfField& column : kLoadOrder) {
        // A closed result tells the user at the first read; once is enough.
        if (!recordset.GetFieldText(column.column, read.*column.field) && !recordset.IsOpen())
            return LoadOutcome::Failed;
        read.*column.field = TrimTrailingSpace(read.*column.field);
    }
    read.personName = name;
    fields = read;
    return LoadOutcome::Found;
}

int CPersonStore::Save(CDbConnection& connection, qint32 personId, PersonFields& baseline,
                       const PersonFields& shown, bool mayInsert) {
    if (!connection.IsOpen() || personId == 0)
        return kNothingSaved;
    CDbRecordset recordset(m_prompt);
    recordset.Attach(connection.Execute(kReadStatement, {DbVariant::Int32(personId)}));
    if (recordset.IsEof()) {
        if (!mayInsert)
            return kNothingSaved;
        InsertPlaceholders(connection, personId);
        return kPlaceholderInserted;
    }
    Update(connection, personId, baseline, shown);
    return kUpdated;
}

bool CPersonStore::Update(CDbConnection& connection, qint32 personId, PersonFields& baseline,
                          const PersonFields& shown) {
    if (personId == 0)
        return true;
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
        return true;
    }
    if (!connection.IsOpen())
        return false; // kept, so the change is sent once the database is back
    values.push_back(DbVariant::Int32(personId));
    if (!connection.Execute("update PersonInfo set " + assignments + " where idd=?", values)) {
        if (!m_bUpdateFailureTold)
            m_prompt->Tell(QString::fromUtf8(kUpdateFailedText));
        m_bUpdateFailureTold = true;
        return false;
    }
    m_bUpdateFailureTold = false;
    baseline = shown;
    return true;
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
    CDbRecordset recordset(m_prompt);
    recordset.Attach(connection.Execute("select max(idd) as largest from PersonInfo"));
    QByteArray largest;
    if (!recordset.IsOpen() || !recordset.GetFieldText("largest", largest))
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
