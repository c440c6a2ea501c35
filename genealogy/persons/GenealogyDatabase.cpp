#include "GenealogyDatabase.h"

#include "CodePage.h"
#include "DatabasePassword.h"
#include "DatabaseSchema.h"
#include "DbRecordset.h"
#include "EncryptedDatabaseFile.h"

#include <QFileInfo>

CGenealogyDatabase::CGenealogyDatabase() : m_strPassword(DatabasePasswordSetting()) {}

bool CGenealogyDatabase::Open(const QString& path, const CodePageText& password, DbAccess access) {
    return m_connection.OpenFile(path, password, access);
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
    CDbConnection connection;
    if (!connection.OpenFile(path, oldPassword))
        return {PasswordChange::Refused, connection.LastError()};
    // Re-keying rewrites every page, and a newer program's file is never written.
    if (IsOfNewerVersion(connection))
        return {PasswordChange::Refused, QStringLiteral("the file is of a newer version")};
    if (!connection.ChangeKey(newPassword))
        return {PasswordChange::Refused, connection.LastError()};
    return {PasswordChange::Changed, {}};
}

bool CGenealogyDatabase::FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).exists();
}
