/*
 * Keeps what a deletion takes out of the database, so that it can be put back whole. Read must run
 * before Delete, since afterwards nothing is left to copy; Restore and DeleteAgain then alternate
 * as the user undoes and redoes. The ids are kept apart from the rows, as a person may have had
 * neither a row nor a record.
 */
#include "DeletedPersons.h"

#include "OneChange.h"
#include "PersonStore.h"

#include <iterator>

std::optional<DeletedPersons> DeletedPersons::Read(CDbConnection& connection,
                                                   const std::vector<qint32>& personIds) {
    std::optional<PersonRows> rows = CPersonStore::ReadRows(connection, personIds);
    std::optional<PersonRecordStore::Records> records =
        PersonRecordStore::Read(connection, personIds);
    if (!rows || !records)
        return std::nullopt;
    DeletedPersons deleted;
    deleted.m_personIds = personIds;
    deleted.m_rows = std::move(*rows);
    deleted.m_records = std::move(*records);
    return deleted;
}

bool DeletedPersons::Delete(CDbConnection& connection, const std::vector<qint32>& personIds) {
    if (!connection.IsOpen())
        return true;
    return InOneChange(connection, [&] {
        // When the first deletion fails the second is not tried, and the false result makes the
        // whole change fail.
        return CPersonStore::Delete(connection, personIds) &&
               PersonRecordStore::Delete(connection, personIds);
    });
}

void DeletedPersons::Add(DeletedPersons&& more) {
    m_personIds.insert(m_personIds.end(), more.m_personIds.begin(), more.m_personIds.end());
    // The first columns taken serve all rows, so rows added later must have theirs in the same
    // order.
    if (m_rows.columns.empty())
        m_rows.columns = std::move(more.m_rows.columns);
    m_rows.rows.insert(m_rows.rows.end(), std::make_move_iterator(more.m_rows.rows.begin()),
                       std::make_move_iterator(more.m_rows.rows.end()));
    m_records.merge(more.m_records);
}

bool DeletedPersons::Restore(CDbConnection& connection) const {
    return InOneChange(connection, [&] {
        return CPersonStore::InsertRows(connection, m_rows) &&
               PersonRecordStore::Insert(connection, m_records);
    });
}
