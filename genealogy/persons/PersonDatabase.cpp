/*
 * Opens a genealogy's person database, or makes one, and reports each step in a
 * PersonDatabaseOutcome. Control splits on whether something is at the path: an existing file is
 * opened, tested for a newer version, given its table and then upgraded, while a missing one is
 * created first. The order matters: the version test comes before anything that may write, and the
 * upgrade comes last because it reads from the outcome what became of the table. When an open
 * fails, the file's bytes and a read-only probe narrow down the reason.
 */
#include "PersonDatabase.h"

#include "DatabasePassword.h"
#include "DatabaseSchema.h"
#include "DbConstants.h"
#include "GenealogyDatabase.h"
#include "PersonColumn.h"
#include "TableDef.h"

#include <QFile>

namespace {

// The id comes first, then kPersonColumns in its own order, so a column added there reaches newly
// made tables without a change here.
CTableDef PersonInfoDefinition() {
    CTableDef table(kPersonTable);
    table.m_columns.emplace_back("idd", adInteger, 0);
    for (const PersonColumn& column : kPersonColumns)
        table.m_columns.emplace_back(column.name, column.type, column.size);
    return table;
}

// The page sizes SQLite allows are powers of two from 512 bytes, so a whole
// file is a multiple of 512; the header of a plain file is its own text.
UnopenedDatabase ExamineUnopened(const QString& path, const CodePageText& password,
                                 const QString& openError) {
    // The engine's words for SQLITE_BUSY and SQLITE_LOCKED; the open keeps
    // no code beside them.
    if (openError.contains(QLatin1String("locked")))
        return UnopenedDatabase::Busy;
    QFile file(path);
    // A file that cannot be read gives nothing to judge by, so the answer stays the undecided one.
    if (!file.open(QIODevice::ReadOnly))
        return UnopenedDatabase::WrongPasswordOrDamaged;
    // The length 16 is given because the header ends in a zero byte, at which a plain string would
    // stop. A shorter file yields fewer bytes and does not match.
    if (file.peek(16) == QByteArray("SQLite format 3\0", 16))
        return UnopenedDatabase::NotEncrypted;
    // A file of 12288 bytes passes (24 times 512); one cut off at 10000 leaves 272 over and is
    // Damaged. A cut that falls on a multiple of 512 goes on to the probe.
    if (file.size() == 0 || file.size() % 512 != 0)
        return UnopenedDatabase::Damaged;
    file.close();
    // The probe has its own connection, so `db` stays as the failed open left it.
    CGenealogyDatabase probe;
    // With the default password already tried, a second open would tell nothing new. Reading the
    // list of tables confirms the key; whether PersonInfo is in it does not matter here.
    if (password != DefaultDatabasePassword() &&
        probe.Open(path, DefaultDatabasePassword(), DbAccess::ReadOnly) &&
        probe.TableExists(kPersonTable) != TableLookup::Unreadable)
        return UnopenedDatabase::WrongPassword;
    return UnopenedDatabase::WrongPasswordOrDamaged;
}

// Opened read-only, the file's table only looked for: nothing a newer
// program made is written.
void OpenNewerFile(CGenealogyDatabase& db, const QString& databasePath,
                   const CodePageText& password, PersonDatabaseOutcome& outcome) {
    // The first open was for reading and writing, so the file is opened again with less access. If
    // that fails, ConnectFailed replaces the Opened set by the caller.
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
    // CreatePersonTable looks for the table again, so two unreadable lookups add up to 2: one
    // counted there, one here.
    PersonTableOutcome table = CreatePersonTable(db, databasePath, password);
    if (lookup == TableLookup::Unreadable)
        ++table.unreadableLookups;
    return table;
}

// Must run after outcome.table is set: an older file is upgraded only when its table is Present or
// Created. A closed connection leaves the schema NotChecked.
void UpgradeOpenFile(CGenealogyDatabase& db, PersonDatabaseOutcome& outcome) {
    if (!db.m_connection.IsOpen())
        return;
    // A version that cannot be read counts as 0, the same as an old file.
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
            outcome.unopened = ExamineUnopened(databasePath, password, db.m_connection.LastError());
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
    // CreateDatabase keys the file with db.m_strPassword, but the open below uses `password`; the
    // two must be equal beforehand or the new file does not open.
    if (!db.CreateDatabase(databasePath)) {
        outcome.file = PersonDatabaseFile::CreateFailed;
        return outcome;
    }
    outcome.file = db.Open(databasePath, password) ? PersonDatabaseFile::Created
                                                   : PersonDatabaseFile::ConnectFailed;
    if (outcome.file == PersonDatabaseFile::ConnectFailed)
        outcome.unopened = ExamineUnopened(databasePath, password, db.m_connection.LastError());
    // Also runs after ConnectFailed: the lookup then finds no connection, and the table is made
    // through a separate one. UpgradeOpenFile does nothing in that case.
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
