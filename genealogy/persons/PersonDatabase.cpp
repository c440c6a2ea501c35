#include "PersonDatabase.h"

#include "CodePage.h"
#include "ConnectionString.h"
#include "DbConstants.h"
#include "GenealogyDatabase.h"
#include "Prompt.h"
#include "TableDef.h"

namespace {

CTableDef PersonInfoDefinition() {
    CTableDef table("PersonInfo");
    table.m_columns = {
        {"idd", adInteger, 0},        {"name", adWChar, 20},
        {"birthDate", adWChar, 20},   {"deathDate", adWChar, 20},
        {"deathAddr", adWChar, 50},   {"name_w", adWChar, 20},
        {"birthDate_w", adWChar, 20}, {"deathDate_w", adWChar, 20},
        {"deathAddr_w", adWChar, 50}, {"description", adLongVarWChar, 0},
    };
    return table;
}

} // namespace

void OpenPersonDatabase(CGenealogyDatabase& db, const QString& databasePath,
                        const QByteArray& password, Prompt* prompt) {
    db.Close();
    if (CGenealogyDatabase::FileExists(databasePath)) {
        if (!db.Open(databasePath, password)) {
            prompt->Tell(QStringLiteral("连接数据库失败！"));
            return;
        }
        if (db.TableExists("PersonInfo"))
            return;
        CreatePersonTable(db, databasePath, password, prompt);
        return;
    }
    if (!db.CreateDatabase(databasePath)) {
        prompt->Tell(QStringLiteral("数据库创建失败！"));
        return;
    }
    if (!db.Open(databasePath, password))
        prompt->Tell(QStringLiteral("连接数据库失败！"));
    CreatePersonTable(db, databasePath, password, prompt);
}

void CreatePersonTable(CGenealogyDatabase& db, const QString& databasePath,
                       const QByteArray& password, Prompt* prompt) {
    const QString connect =
        QStringLiteral("Provider='Microsoft.JET.OLEDB.4.0';Jet OLEDB:Database Password=") +
        ConnectionStringValue(codepage::Decode(password)) + QStringLiteral(";Data source =") +
        ConnectionStringValue(databasePath);
    if (!db.EnsureTable(connect, PersonInfoDefinition()))
        prompt->Tell(QStringLiteral("创建人员信息数据库表失败！"));
}
