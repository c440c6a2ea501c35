/*
 * Brings a genealogy's database to the point where its person table can be used: it opens the
 * existing file or makes a new one, adds the table when the lookup does not find it, and indexes
 * it. The outcome records the file and the table separately, so a failure of one can be told from
 * a failure of the other.
 */
#include "PersonDatabase.h"

#include "CodePage.h"
#include "ConnectionString.h"
#include "DbConstants.h"
#include "GenealogyDatabase.h"
#include "PersonColumn.h"
#include "TableDef.h"

namespace {

const CodePageText kPersonTable = "PersonInfo";

CTableDef PersonInfoDefinition() {
    CTableDef table(kPersonTable);
    // Added by hand ahead of the loop, because kPersonColumns covers only the fields of
    // PersonFields.
    table.m_columns.emplace_back("idd", adInteger, 0);
    for (const PersonColumn& column : kPersonColumns)
        table.m_columns.emplace_back(column.name, column.type, column.size);
    return table;
}

// Every read, save and delete finds its row by idd: without an index each
// is a scan of the whole table, and a clan's branch deleted row by row
// takes minutes.  Older files get the index the first time they open; a
// file that cannot take it (read-only) works without, only slower.
void IndexPersonIds(CGenealogyDatabase& db) {
    if (db.m_connection.IsOpen())
        db.m_connection.Execute("create index if not exists PersonInfo_idd on PersonInfo (idd)");
}

} // namespace

PersonDatabaseOutcome OpenPersonDatabase(CGenealogyDatabase& db, const QString& databasePath,
                                         const CodePageText& password) {
    // The previous genealogy is let go first, so an early return on failure does not leave `db` on
    // the old file.
    db.Close();
    PersonDatabaseOutcome outcome;
    if (CGenealogyDatabase::FileExists(databasePath)) {
        if (!db.Open(databasePath, password)) {
            outcome.file = PersonDatabaseFile::ConnectFailed;
            return outcome;
        }
        outcome.file = PersonDatabaseFile::Opened;
        const TableLookup lookup = db.TableExists(kPersonTable);
        if (lookup == TableLookup::Exists) {
            outcome.table.table = PersonTable::Present;
            IndexPersonIds(db);
            return outcome;
        }
        outcome.table = CreatePersonTable(db, databasePath, password);
        // CreatePersonTable looks the table up again and counts its own failed read as 1; adding
        // the one seen here gives 2 when both failed, or 1 when the second read worked.
        if (lookup == TableLookup::Unreadable)
            ++outcome.table.unreadableLookups;
        IndexPersonIds(db);
        return outcome;
    }
    // The new file is keyed with db.m_strPassword but opened below with `password`, so the two
    // must agree for the open to succeed.
    if (!db.CreateDatabase(databasePath)) {
        outcome.file = PersonDatabaseFile::CreateFailed;
        return outcome;
    }
    outcome.file = db.Open(databasePath, password) ? PersonDatabaseFile::Created
                                                   : PersonDatabaseFile::ConnectFailed;
    outcome.table = CreatePersonTable(db, databasePath, password);
    IndexPersonIds(db);
    return outcome;
}

PersonTableOutcome CreatePersonTable(CGenealogyDatabase& db, const QString& databasePath,
                                     const CodePageText& password) {
    const TableLookup lookup = db.TableExists(kPersonTable);
    if (lookup == TableLookup::Exists)
        return {0, PersonTable::Present};
    const QString connect =
        QStringLiteral("Provider='Microsoft.JET.OLEDB.4.0';Jet OLEDB:Database Password=") +
        ConnectionStringValue(codepage::Decode(password)) + QStringLiteral(";Data source =") +
        ConnectionStringValue(databasePath);
    const CTableDef table = PersonInfoDefinition();
    // A lookup with any result but Exists still leads to Create, which gets the path and password
    // in `connect` and not the connection of `db`; an unreadable list is counted, not treated as a
    // failure.
    return {lookup == TableLookup::Unreadable ? 1 : 0, table.Create(connect, table.m_strName)
                                                           ? PersonTable::Created
                                                           : PersonTable::CreateFailed};
}
