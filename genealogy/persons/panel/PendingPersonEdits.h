#pragma once

#include "PersonFields.h"
#include "PersonStore.h"

#include <QByteArrayList>
#include <QtGlobal>

#include <map>
#include <optional>
#include <vector>

class CDbConnection;

// What the information panel could not write of the persons it no longer
// shows: kept by person id until a save takes it, so that a refused save
// never loses an edit to the next person's load.  Widget-free; nothing is
// shown: the outcomes tell the caller what to say.
class PendingPersonEdits {
public:
    struct Edit {
        PersonFields baseline;  // the row as the panel last read or wrote it
        PersonFields shown;     // what the panel showed when the save was refused
        bool mayInsert = false; // the row was missing: the next save may make it
    };

    // Keeps `edit` for `personId`, in place of what was kept for him.
    void Keep(qint32 personId, Edit edit);
    // What is kept for `personId`, no longer kept; nothing when none is.
    [[nodiscard]] std::optional<Edit> Take(qint32 personId);
    // Tries every kept edit again (CPersonStore::Save), on a connection
    // opened again for writing when its file has become writable since
    // (CDbConnection::ReopenIfWritable); what is written or
    // has nothing left to write is no longer kept, nor is an update whose
    // row has gone with its node.  A refused save, or one the closed
    // connection did not try, stays.  The outcome of every try, in id order.
    std::vector<CPersonStore::SaveOutcome> SaveAll(CDbConnection& connection);
    void Clear() { m_edits.clear(); }
    // Whether the engine refused the save: what it was to write is not written.
    [[nodiscard]] static bool Refused(CPersonStore::SaveOutcome outcome) {
        return outcome == CPersonStore::SaveOutcome::InsertRefused ||
               outcome == CPersonStore::SaveOutcome::UpdateRefused;
    }
    [[nodiscard]] bool IsEmpty() const { return m_edits.empty(); }
    // The names the panel showed of the persons kept, in id order;
    // code-page text.
    [[nodiscard]] QByteArrayList Names() const;

private:
    std::map<qint32, Edit> m_edits;
};
