#pragma once

#include "CodePageText.h"
#include "DbConstants.h"
#include "DbVariant.h"

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <string>
#include <vector>

// The rows a statement returned, held in memory: the statement is finished
// before Execute returns, so no read lock outlives it and closing the
// connection never waits for a reader.  A statement that returns no rows
// gives a result set that is closed from the start.
class DbResultSet {
public:
    using Row = std::vector<DbVariant>;

    DbResultSet() = default; // closed
    // An open result set positioned on its first row (or at the end).
    DbResultSet(std::vector<std::string> utf8ColumnNames, std::vector<Row> rows);

    // adStateOpen while open, 0 once closed.
    [[nodiscard]] qint32 State() const { return m_open ? adStateOpen : 0; }
    // True past the last row; false when closed.
    [[nodiscard]] bool IsEof() const { return m_open && m_position >= m_rows.size(); }
    // False when closed or already past the last row.
    bool MoveNext();
    void Close() { m_open = false; }

    // The value of the named column in the current row; names match without
    // regard to ASCII letter case.  False when closed, at the end or when no
    // column has the name.
    [[nodiscard]] bool Collect(const CodePageText& codePageName, DbVariant& value) const;
    // Every column name (UTF-8) and every row, wherever the position is.
    [[nodiscard]] const std::vector<std::string>& ColumnNames() const { return m_columns; }
    [[nodiscard]] const std::vector<Row>& Rows() const { return m_rows; }

private:
    std::vector<std::string> m_columns;
    std::vector<Row> m_rows;
    size_t m_position = 0;
    bool m_open = false;
};

// A result-set handle: shared by the caller and the CDbRecordset it is
// attached to; null means the statement failed.
using DbResultSetPtr = std::shared_ptr<DbResultSet>;
