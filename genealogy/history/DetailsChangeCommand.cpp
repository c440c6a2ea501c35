#include "DetailsChangeCommand.h"

#include "GenealogyHistory.h"
#include "PersonStore.h"

namespace {

// Writes `to` over `from`; `makesRow`: the row is missing and is made.
bool Write(CDbConnection& connection, qint32 personId, const PersonFields& from,
           const PersonFields& to, bool makesRow) {
    PersonFields baseline = from;
    if (makesRow)
        return CPersonStore::Save(connection, personId, baseline, to) ==
               CPersonStore::SaveOutcome::Inserted;
    const CPersonStore::SaveOutcome outcome =
        CPersonStore::Update(connection, personId, baseline, to);
    return outcome == CPersonStore::SaveOutcome::Updated ||
           outcome == CPersonStore::SaveOutcome::Unchanged;
}

} // namespace

DetailsChangeCommand::DetailsChangeCommand(GenealogyHistory& history, qint32 personId,
                                           const PersonFields& before, const PersonFields& after,
                                           bool inserted)
    : QUndoCommand(QStringLiteral("修改人员信息")), m_history(history), m_personId(personId),
      m_before(before), m_after(after), m_inserted(inserted) {
    m_before.personName = m_after.personName; // the name goes with the label, not here
}

void DetailsChangeCommand::undo() {
    CDbConnection& connection = m_history.Connection();
    const bool written = m_inserted
                             ? CPersonStore::Delete(connection, std::vector<qint32>{m_personId})
                             : Write(connection, m_personId, m_after, m_before, false);
    m_done = false;
    m_history.Report({false, nullptr, m_personId, !written});
}

void DetailsChangeCommand::redo() {
    if (m_done)
        return;
    const bool written = Write(m_history.Connection(), m_personId, m_before, m_after, m_inserted);
    m_done = true;
    m_history.Report({false, nullptr, m_personId, !written});
}
