#include "PersonDatabase.h"

#include "DatabaseSchema.h"
#include "DbConstants.h"
#include "GenealogyDatabase.h"
#include "PersonColumn.h"
#include "TableDef.h"

namespace {

CTableDef PersonInfoDefinition() {
    CTableDef table(kPersonTable);
    table.m_columns.emplace_back("idd", adInteger, 0);
    for (const PersonColumn& column : kPersonColumns)
        table.m_columns.emplace_back(column.name, column.type, column.size);
    return table;
}

// Opened read-only, the file's table only looked for: nothing a newer
// program made is written.
void OpenNewerFile(CGenealogyDatabase& db, const QString& databasePath,
                   const CodePageText& password, PersonDatabaseOutcome& outcome) {
    db.Close();
    if (!db.Open(databasePath, password, DbAccess::ReadOnly)) {
        outcome.file = PersonDatabaseFile::ConnectFailed;
        return;
    }
    outcome.schema = PersonSchema::Newer;
    const TableLookup lookup = db.TableExists(kPersonTable);
    outcome.table = {lookup == TableLookup::Unreadable ? 1 : 0,
                     lookup == TableLookup::Exists ? PersonTable::Present : PersonTable::NotTried};
}

PersonTableOutcome EnsurePersonTable(CGenealogyDatabase& db, const QString& databasePath,
                                     const CodePageText& password) {
    const TableLookup lookup = db.TableExists(kPersonTable);
    if (lookup == TableLookup::Exists)
        return {0, PersonTable::Present};
    PersonTableOutcome table = CreatePersonTable(db, databasePath, password);
    if (lookup == TableLookup::Unreadable)
        ++table.unreadableLookups;
    return table;
}

void UpgradeOpenFile(CGenealogyDatabase& db, PersonDatabaseOutcome& outcome) {
    if (!db.m_connection.IsOpen())
        return;
    if (ReadSchemaVersion(db.m_connection).value_or(0) >= CurrentSchemaVersion()) {
        outcome.schema = PersonSchema::Current;
    } else if (db.m_connection.IsReadOnly() || (outcome.table.table != PersonTable::Present &&
                                                outcome.table.table != PersonTable::Created)) {
        outcome.schema = PersonSchema::Kept;
    } else {
        outcome.schema = UpgradeSchema(db.m_connection, outcome.upgradeError)
                             ? PersonSchema::Current
                             : PersonSchema::UpgradeFailed;
    }
}

} // namespace

PersonDatabaseOutcome OpenPersonDatabase(CGenealogyDatabase& db, const QString& databasePath,
                                         const CodePageText& password) {
    db.Close();
    PersonDatabaseOutcome outcome;
    outcome.databasePath = databasePath;
    if (CGenealogyDatabase::FileExists(databasePath)) {
        if (!db.Open(databasePath, password)) {
            outcome.file = PersonDatabaseFile::ConnectFailed;
            return outcome;
        }
        outcome.file = PersonDatabaseFile::Opened;
        if (IsOfNewerVersion(db.m_connection)) {
            OpenNewerFile(db, databasePath, password, outcome);
            return outcome;
        }
        outcome.table = EnsurePersonTable(db, databasePath, password);
        UpgradeOpenFile(db, outcome);
        return outcome;
    }
    if (!db.CreateDatabase(databasePath)) {
        outcome.file = PersonDatabaseFile::CreateFailed;
        return outcome;
    }
    outcome.file = db.Open(databasePath, password) ? PersonDatabaseFile::Created
                                                   : PersonDatabaseFile::ConnectFailed;
    outcome.table = CreatePersonTable(db, databasePath, password);
    UpgradeOpenFile(db, outcome);
    return outcome;
}

PersonTableOutcome CreatePersonTable(CGenealogyDatabase& db, const QString& databasePath,
                                     const CodePageText& password) {
    const TableLookup lookup = db.TableExists(kPersonTable);
    if (lookup == TableLookup::Exists)
        return {0, PersonTable::Present};
    const CTableDef table = PersonInfoDefinition();
    return {lookup == TableLookup::Unreadable ? 1 : 0,
            table.Create(databasePath, password, table.m_strName) ? PersonTable::Created
                                                                  : PersonTable::CreateFailed};
}
