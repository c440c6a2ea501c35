#pragma once

#include "PersonFields.h"

#include <QtGlobal>

#include <vector>

class CDbConnection;
class Prompt;

// The rows of table PersonInfo behind the information panel, one per
// person id (column idd).  Every value reaches the engine as a bound
// parameter.  Id 0 is no person: nothing is read or written for it.  The
// Prompt, which must outlive the object, tells the user of a disconnected
// database at a read and of an update the engine refuses.
class CPersonStore {
public:
    enum class LoadOutcome { Found, NoRow, Failed };
    // SavePerson's results.
    static constexpr int kNothingSaved = 0;
    static constexpr int kUpdated = 1;
    static constexpr int kPlaceholderInserted = 2;

    explicit CPersonStore(Prompt* prompt) : m_prompt(prompt) {}

    // Reads the row of `personId` into `fields` (all but personName), each
    // value without trailing white space.  NoRow and Failed leave every
    // field empty; Failed (no result: the database is not connected or the
    // read was refused) has told the user once.  Id 0 gives NoRow.
    LoadOutcome Load(CDbConnection& connection, qint32 personId, PersonFields& fields);

    // kNothingSaved when the connection is closed or the id is 0.  Without
    // a row: inserts the placeholder row and returns kPlaceholderInserted
    // whether or not the engine took it (the next save tries again); the
    // values shown are not written.  With a row: Update, kUpdated.
    // Without `mayInsert` a missing row is left missing (kNothingSaved): a
    // person whose node is going away must not come back as a new row.
    int Save(CDbConnection& connection, qint32 personId, PersonFields& baseline,
             const PersonFields& shown, bool mayInsert = true);

    // Writes the fields of `shown` that differ from `baseline`, in one
    // statement, and makes `baseline` equal to `shown`.  When the engine
    // refuses, `baseline` stays as it was so the next save sends the same
    // change, and the user is told; a run of refusals is told once, until
    // an update succeeds.  True when nothing needed writing or it was
    // written.
    bool Update(CDbConnection& connection, qint32 personId, PersonFields& baseline,
                const PersonFields& shown);

    // Deletes the row of `personId` when the connection is open; silent.
    static void Delete(CDbConnection& connection, qint32 personId);
    // Deletes the rows of `personIds` as Delete does, as one change: a
    // subtree of thousands goes at once instead of one disk sync per row.
    static void Delete(CDbConnection& connection, const std::vector<qint32>& personIds);
    // The largest person id with a row; 0 without rows, when the
    // connection is closed or the engine cannot tell (silent).
    qint32 LargestId(CDbConnection& connection);

    // Told when an update is refused.
    static const char* const kUpdateFailedText;

private:
    static void InsertPlaceholders(CDbConnection& connection, qint32 personId);

    Prompt* m_prompt;
    bool m_bUpdateFailureTold = false;
};
