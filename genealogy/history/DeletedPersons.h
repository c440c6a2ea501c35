#pragma once

#include "PersonRecordStore.h"
#include "PersonRows.h"

#include <QtGlobal>

#include <optional>
#include <vector>

class CDbConnection;

// What a deletion took of some persons: their PersonInfo rows and their
// fuller records (PersonRecordStore.h), whole, so that an undo puts them
// back exactly (ids, keys and every value) and a redo takes them again.
class DeletedPersons {
public:
    // Reads what the database holds of `personIds`; none when the
    // connection is closed or the engine refuses a read.
    [[nodiscard]] static std::optional<DeletedPersons> Read(CDbConnection& connection,
                                                            const std::vector<qint32>& personIds);
    // Deletes the rows and the records of `personIds` as one change: all
    // go, or, when the engine refuses, none.  True when the connection is
    // closed, as nothing is there.
    [[nodiscard]] static bool Delete(CDbConnection& connection,
                                     const std::vector<qint32>& personIds);

    // Takes in what a later deletion of the same change read.
    void Add(DeletedPersons&& more);
    [[nodiscard]] bool IsEmpty() const { return m_rows.IsEmpty() && m_records.empty(); }

    // Puts everything back, as one change; false, with nothing put back,
    // when the engine refuses.
    [[nodiscard]] bool Restore(CDbConnection& connection) const;
    // Deletes again what Restore put back.
    [[nodiscard]] bool DeleteAgain(CDbConnection& connection) const {
        return Delete(connection, m_personIds);
    }

private:
    std::vector<qint32> m_personIds;
    PersonRows m_rows;
    PersonRecordStore::Records m_records;
};
