/*
 * Turns raw PersonInfo rows into PersonFields keyed by person id. Column names are matched against
 * kPersonColumns once, and the resulting pairs of index and field are then applied to each row, so
 * the order of columns in the result does not matter. Without an idd column the map comes back
 * empty.
 */
#include "PersonRows.h"

#include "CodePage.h"
#include "PersonColumn.h"

#include <QString>

const PersonColumn* PersonColumnNamed(const std::string& name) {
    const QString wanted = QString::fromStdString(name);
    for (const PersonColumn& column : kPersonColumns) {
        if (wanted.compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

std::optional<size_t> PersonIdColumn(const std::vector<std::string>& columns) {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (QString::fromStdString(columns[i]).compare(QLatin1String("idd"), Qt::CaseInsensitive) ==
            0)
            return i;
    }
    return std::nullopt;
}

std::unordered_map<qint32, PersonFields> FieldsByPerson(const PersonRows& rows) {
    std::unordered_map<qint32, PersonFields> persons;
    const std::optional<size_t> idColumn = PersonIdColumn(rows.columns);
    if (!idColumn)
        return persons;
    std::vector<std::pair<size_t, const PersonColumn*>> fieldColumns;
    for (size_t i = 0; i < rows.columns.size(); ++i) {
        if (const PersonColumn* column = PersonColumnNamed(rows.columns[i]))
            fieldColumns.emplace_back(i, column);
    }
    for (const DbResultSet::Row& row : rows.rows) {
        // Rows that share an id land in one entry; a later row overwrites only the fields for
        // which it holds text other than the placeholder.
        PersonFields& fields = persons[qint32(row.at(*idColumn).integer())];
        for (const auto& [index, column] : fieldColumns) {
            const DbVariant& value = row.at(index);
            if (value.CarriesText() && value.text() != column->placeholder)
                fields.*column->field = codepage::Encode(QString::fromStdString(value.text()));
        }
    }
    return persons;
}
