/*
 * Replays a saved change of one person's details through CPersonStore and reports each replay to
 * the history, a refusal by the database included. Both sets of fields are kept, so either can be
 * written over the other.
 */
#include "DetailsChangeCommand.h"

#include "GenealogyHistory.h"
#include "PersonStore.h"

namespace {

// Writes `to` over `from`; `makesRow`: the row may be missing and is made
// then (a row the panel made meanwhile takes the fields instead).
bool Write(CDbConnection& connection, qint32 personId, const PersonFields& from,
           const PersonFields& to, bool makesRow) {
    using Outcome = CPersonStore::SaveOutcome;
    PersonFields baseline = from;
    const Outcome outcome = makesRow ? CPersonStore::Save(connection, personId, baseline, to)
                                     : CPersonStore::Update(connection, personId, baseline, to);
    // Unchanged counts as written: the row already holds the wanted values.
    return outcome == Outcome::Inserted || outcome == Outcome::Updated ||
           outcome == Outcome::Unchanged;
}

} // namespace

DetailsChangeCommand::DetailsChangeCommand(GenealogyHistory& history, qint32 personId,
                                           const PersonFields& before, const PersonFields& after,
                                           bool inserted)
    : QUndoCommand(QStringLiteral("修改人员信息")), m_history(history), m_personId(personId),
      m_before(before), m_after(after), m_inserted(inserted) {
    // With the same name on both sides, a replay sees no difference in it.
    m_before.personName = m_after.personName; // the name goes with the label, not here
}

void DetailsChangeCommand::undo() {
    CDbConnection& connection = m_history.Connection();
    const bool written = m_inserted
                             ? CPersonStore::Delete(connection, std::vector<qint32>{m_personId})
                             : Write(connection, m_personId, m_after, m_before, false);
    // Set even when the write was refused, so that the next redo does write.
    m_done = false;
    m_history.Report({false, nullptr, m_personId, !written});
}

void DetailsChangeCommand::redo() {
    // Starts true, so the redo that push runs returns here without writing or reporting; undo
    // clears it, and later redos do the work.
    if (m_done)
        return;
    // When the save had made the row, undo deleted it, so it may have to be made anew.
    const bool written = Write(m_history.Connection(), m_personId, m_before, m_after, m_inserted);
    m_done = true;
    m_history.Report({false, nullptr, m_personId, !written});
}
