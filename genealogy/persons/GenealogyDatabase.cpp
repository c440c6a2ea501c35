/*
 * Opens, creates, searches and re-keys genealogy database files. Opening and table lookup work on
 * the shared m_connection, while creating a file or changing a password leaves that connection
 * alone, so a new file still has to be opened afterwards. Failures come back as results.
 */
#include "GenealogyDatabase.h"

#include "CodePage.h"
#include "ConnectionString.h"
#include "DatabasePassword.h"
#include "DbRecordset.h"
#include "EncryptedDatabaseFile.h"

#include <QFileInfo>

CGenealogyDatabase::CGenealogyDatabase() : m_strPassword(DatabasePasswordSetting()) {}

bool CGenealogyDatabase::Open(const QString& path, const CodePageText& password) {
    return m_connection.OpenJetDatabase(path, password, adConnectUnspecified);
}

bool CGenealogyDatabase::CreateDatabase(const QString& path) {
    if (FileExists(path))
        return false;
    // Keyed from its first byte on: the file is never readable without the
    // password, not even for a moment between creation and a password change.
    QString error;
    return CreateEncryptedDatabase(path, codepage::Decode(m_strPassword), error);
}

TableLookup CGenealogyDatabase::TableExists(const CodePageText& name) {
    if (!m_connection.IsOpen())
        return TableLookup::NotConnected;
    CDbRecordset tables;
    // A null handle from a failed OpenSchema leaves `tables` on its closed result, so the one
    // IsOpen test below covers that case too.
    tables.Attach(m_connection.OpenSchema(adSchemaTables));
    if (!tables.IsOpen())
        return TableLookup::Unreadable;
    for (; !tables.IsEof(); tables.MoveNext()) {
        CodePageText tableName;
        CodePageText tableType;
        // A row whose name or type cannot be read is passed over. Both comparisons are exact, so
        // "personinfo" does not match "PersonInfo".
        if (tables.GetFieldText("TABLE_NAME", tableName) == FieldRead::Read &&
            tables.GetFieldText("TABLE_TYPE", tableType) == FieldRead::Read &&
            tableType == "TABLE" && tableName == name)
            return TableLookup::Exists;
    }
    return TableLookup::Absent;
}

PasswordChangeOutcome CGenealogyDatabase::ChangePassword(const CodePageText& oldPassword,
                                                         const CodePageText& newPassword,
                                                         const QString& path) {
    if (!FileExists(path))
        return {PasswordChange::NoFile, {}};
    const QString connect =
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=") +
        ConnectionStringValue(path) + QStringLiteral(";Jet OLEDB:DataBase Password=") +
        ConnectionStringValue(codepage::Decode(oldPassword)) +
        QStringLiteral(";Mode=Share Deny Read|Share Deny Write");
    CDbConnection connection;
    // The order matters: ChangeKey runs only once the old password has opened the file, and
    // LastError is read from the same connection, so it describes whichever step failed.
    if (!connection.Open(connect, 0) || !connection.ChangeKey(newPassword))
        return {PasswordChange::Refused, connection.LastError()};
    return {PasswordChange::Changed, {}};
}

bool CGenealogyDatabase::FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).exists();
}
