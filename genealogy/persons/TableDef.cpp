/*
 * Builds one CREATE TABLE statement from the column list and runs it on a connection that lives
 * only for the call; an unknown column type stops the work before the database file is opened.
 */
#include "TableDef.h"

#include "DbConnection.h"
#include "DbConstants.h"

namespace {

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
QByteArray QuotedName(const QByteArray& name) {
    QByteArray quoted = name;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

// The declared type of a column; empty for a type the layer does not know.
QByteArray DeclaredType(const CColumnDef& column) {
    switch (column.m_nType) {
    case adInteger: return "INTEGER";
    case adWChar:
        // A size of 20 gives NCHAR(20); zero or less leaves the length out.
        return column.m_nSize > 0 ? "NCHAR(" + QByteArray::number(column.m_nSize) + ')' : "NCHAR";
    case adLongVarWChar: return "NTEXT";
    default: return {};
    }
}

} // namespace

QByteArray CTableDef::CreateStatement(const QByteArray& name) const {
    QByteArray statement =
        "CREATE TABLE " + QuotedName(name) + " (\"NO\" INTEGER PRIMARY KEY AUTOINCREMENT";
    for (const CColumnDef& column : m_columns) {
        const QByteArray type = DeclaredType(column);
        // One unknown type empties the whole statement, which Create takes as failure.
        if (type.isEmpty())
            return {};
        statement += ", " + QuotedName(column.m_strName) + ' ' + type;
    }
    return statement + ')';
}

bool CTableDef::Create(const QString& path, const QByteArray& password,
                       const QByteArray& name) const {
    const QByteArray statement = CreateStatement(name);
    if (statement.isEmpty())
        return false;
    CDbConnection connection;
    return connection.OpenFile(path, password) &&
           connection.Execute(statement, adCmdText) != nullptr;
}
