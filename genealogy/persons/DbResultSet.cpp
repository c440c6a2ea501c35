/*
 * Walks rows held in memory with one position that only moves forward, and finds values by column
 * name in the current row.
 */
#include "DbResultSet.h"

#include "CodePage.h"

#include <utility>

namespace {

// SQLite folds only ASCII letters in names, so a byte of a multi-byte
// character never matches another one.
char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

} // namespace

DbResultSet::DbResultSet(std::vector<std::string> utf8ColumnNames, std::vector<Row> rows)
    : m_columns(std::move(utf8ColumnNames)), m_rows(std::move(rows)), m_open(true) {}

bool DbResultSet::MoveNext() {
    if (!m_open || m_position >= m_rows.size())
        return false;
    // Stepping off the last row still succeeds: with one row the first call gives true and leaves
    // the position at 1, the end, so a loop has to test IsEof.
    ++m_position;
    return true;
}

bool DbResultSet::Collect(const QByteArray& codePageName, DbVariant& value) const {
    if (!m_open || m_position >= m_rows.size())
        return false;
    const std::string name = codepage::ToUtf8(codePageName);
    for (size_t column = 0; column < m_columns.size(); ++column) {
        if (SameName(m_columns[column], name)) {
            // The first match wins when names repeat; the row must hold a value for this column,
            // as the index is not checked.
            value = m_rows[m_position][column];
            return true;
        }
    }
    return false;
}
