#include "DbRow.h"

#include <sqlite3.h>

QString DbRow::Text(int column) const {
    if (sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    return size == 0 ? QString() : QString::fromUtf8(text, size);
}

std::optional<qint64> DbRow::Integer(int column) const {
    if (sqlite3_column_type(m_statement, column) != SQLITE_INTEGER)
        return std::nullopt;
    return sqlite3_column_int64(m_statement, column);
}
