/*
 * Holds unsaved edits in a map keyed by person id: Keep puts them there, Take hands one back for
 * showing, and SaveAll runs each through CPersonStore::Save again, dropping those that are
 * settled.
 */
#include "PendingPersonEdits.h"

#include "DbConnection.h"

#include <tuple>

void PendingPersonEdits::Keep(qint32 personId, Edit edit) {
    m_edits.insert_or_assign(personId, std::move(edit));
}

std::optional<PendingPersonEdits::Edit> PendingPersonEdits::Take(qint32 personId) {
    const auto found = m_edits.find(personId);
    if (found == m_edits.end())
        return std::nullopt;
    // Moved out first, since erase destroys the map's element and the edit in it.
    Edit edit = std::move(found->second);
    m_edits.erase(found);
    return edit;
}

std::vector<CPersonStore::SaveOutcome> PendingPersonEdits::SaveAll(CDbConnection& connection) {
    using Outcome = CPersonStore::SaveOutcome;
    std::vector<Outcome> outcomes;
    std::ignore = connection.ReopenIfWritable(); // the file may have been made writable since
    for (auto it = m_edits.begin(); it != m_edits.end();) {
        Edit& edit = it->second;
        const Outcome outcome =
            CPersonStore::Save(connection, it->first, edit.baseline, edit.shown, edit.mayInsert);
        outcomes.push_back(outcome);
        // NothingSaved on a closed connection means the edit was not tried, so it stays; on an
        // open one it is settled and goes.
        const bool stays =
            Refused(outcome) || (outcome == Outcome::NothingSaved && !connection.IsOpen());
        it = stays ? std::next(it) : m_edits.erase(it);
    }
    return outcomes;
}

QByteArrayList PendingPersonEdits::Names() const {
    QByteArrayList names;
    for (const auto& [personId, edit] : m_edits)
        names << edit.shown.personName;
    return names;
}
