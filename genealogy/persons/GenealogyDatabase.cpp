#include "GenealogyDatabase.h"

#include "CodePage.h"
#include "ConnectionString.h"
#include "DatabasePassword.h"
#include "DbRecordset.h"
#include "EncryptedDatabaseFile.h"
#include "Prompt.h"

#include <QFileInfo>

CGenealogyDatabase::CGenealogyDatabase(Prompt* prompt)
    : m_strPassword(DatabasePasswordSetting()), m_prompt(prompt) {}

bool CGenealogyDatabase::Open(const QString& path, const QByteArray& password) {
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

bool CGenealogyDatabase::TableExists(const QByteArray& name) {
    if (!m_connection.IsOpen())
        return false;
    CDbRecordset tables(m_prompt);
    tables.Attach(m_connection.OpenSchema(adSchemaTables));
    while (!tables.IsEof()) {
        QByteArray tableName;
        QByteArray tableType;
        tables.GetFieldText("TABLE_NAME", tableName);
        tables.GetFieldText("TABLE_TYPE", tableType);
        if (tableType == "TABLE" && tableName == name)
            return true;
        if (!tables.MoveNext())
            break;
    }
    return false;
}

bool CGenealogyDatabase::EnsureTable(const QString& connect, const CTableDef& table) {
    return TableExists(table.m_strName) || table.Create(connect, table.m_strName);
}

void CGenealogyDatabase::ChangePassword(const QByteArray& oldPassword,
                                        const QByteArray& newPassword, const QString& path) {
    if (!FileExists(path))
        return;
    const QString connect =
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=") +
        ConnectionStringValue(path) + QStringLiteral(";Jet OLEDB:DataBase Password=") +
        ConnectionStringValue(codepage::Decode(oldPassword)) +
        QStringLiteral(";Mode=Share Deny Read|Share Deny Write");
    CDbConnection connection;
    if (!connection.Open(connect, 0) || !connection.ChangeKey(newPassword))
        m_prompt->Tell(QStringLiteral("error descirbe: ") + connection.LastError());
}

bool CGenealogyDatabase::FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).exists();
}
