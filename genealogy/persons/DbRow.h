#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

struct sqlite3_stmt;

// The row a statement stands on while CDbConnection::ForEachRow steps it:
// its columns read straight from the engine, with no value held between
// rows.  Valid only inside the call that hands it over.
class DbRow {
public:
    explicit DbRow(sqlite3_stmt* statement) : m_statement(statement) {}

    // The column's text (UTF-8 in the file); empty for a value that is no
    // text, null included.
    [[nodiscard]] QString Text(int column) const;
    // The column's value when it is an integer; none for null, a real or
    // a text.
    [[nodiscard]] std::optional<qint64> Integer(int column) const;

private:
    sqlite3_stmt* m_statement;
};
