#pragma once

#include "PersonFields.h"
#include "PersonRows.h"

#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

class CDbConnection;

// The rows of table PersonInfo behind the information panel, one per
// person id (column idd).  Every value reaches the engine as a bound
// parameter.  Id 0 is no person: nothing is read or written for it.
// Nothing is shown: the outcomes tell the caller what to say.
class CPersonStore {
public:
    enum class LoadOutcome {
        Found,
        NoRow,
        Failed, // no result: the database is not connected or the read was refused
    };

    // What a save or an update did with the row.
    enum class SaveOutcome {
        NothingSaved,  // no write was tried; the baseline is as it was
        Inserted,      // the row was missing: a row of the fields shown was written
        InsertRefused, // the row was missing and the engine refused it; the baseline is as it was
        Unchanged,     // the row is there and no field differed
        Updated,       // the fields that differed were written
        UpdateRefused, // the engine refused the update; the baseline is as it was
    };

    // Reads the row of `personId` into `fields` (all but personName), each
    // value without trailing white space; a column's placeholder, which
    // older versions wrote into every new row, reads as empty.  NoRow and
    // Failed leave every field empty.  Id 0 gives NoRow.
    [[nodiscard]] static LoadOutcome Load(CDbConnection& connection, qint32 personId,
                                          PersonFields& fields);

    // NothingSaved when the connection is closed or the id is 0.  Without
    // a row: inserts one holding every field of `shown`, the name too, and
    // makes `baseline` equal to `shown` (Inserted); when the engine refuses
    // (InsertRefused) the next save tries again.  With a row: what Update
    // gives.
    // Without `mayInsert` a missing row is left missing (NothingSaved): a
    // person whose node is going away must not come back as a new row.
    static SaveOutcome Save(CDbConnection& connection, qint32 personId, PersonFields& baseline,
                            const PersonFields& shown, bool mayInsert = true);

    // Writes the fields of `shown` that differ from `baseline`, in one
    // statement, and makes `baseline` equal to `shown` (Unchanged or
    // Updated).  When the engine refuses (UpdateRefused) or the connection
    // is closed (NothingSaved), `baseline` stays as it was so the next save
    // sends the same change.  Id 0 gives NothingSaved.
    [[nodiscard]] static SaveOutcome Update(CDbConnection& connection, qint32 personId,
                                            PersonFields& baseline, const PersonFields& shown);

    // Deletes the row of `personId` when the connection is open.
    static void Delete(CDbConnection& connection, qint32 personId);
    // Deletes the rows of `personIds` as Delete does, as one change: a
    // subtree of thousands goes at once instead of one disk sync per row.
    // False, with every row kept, when the engine refuses (a full disk, a
    // lock); true when the connection is closed, as nothing is there.
    [[nodiscard]] static bool Delete(CDbConnection& connection,
                                     const std::vector<qint32>& personIds);
    // The whole rows of `personIds` that exist, in the table's order;
    // none when the connection is closed or the engine refuses a read.
    [[nodiscard]] static std::optional<PersonRows> ReadRows(CDbConnection& connection,
                                                            const std::vector<qint32>& personIds);
    // Told how many of the rows are written as the change goes on; false
    // stops it.
    using InsertProgress = std::function<bool(size_t written, size_t total)>;
    // Puts `rows` back as ReadRows gave them, as one change; false, with
    // none inserted, when the connection is closed, the engine refuses or
    // `progress` stops it.
    [[nodiscard]] static bool InsertRows(CDbConnection& connection, const PersonRows& rows,
                                         const InsertProgress& progress = {});
    // The largest person id with a row, here or among the fuller records
    // (PersonRecordStore.h), so that a new person never takes over a
    // record left behind; 0 without rows, when the connection is closed or
    // the engine cannot tell.
    [[nodiscard]] static qint32 LargestId(CDbConnection& connection);

private:
    [[nodiscard]] static bool Insert(CDbConnection& connection, qint32 personId,
                                     const PersonFields& shown);
};
