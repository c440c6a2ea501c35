/*
 * Moves one person's record between the copy before a save and the copy after it, reporting the
 * person's id and whether the write failed.
 */
#include "RecordChangeCommand.h"

#include "GenealogyHistory.h"
#include "OneChange.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"

RecordChangeCommand::RecordChangeCommand(GenealogyHistory& history, qint32 personId,
                                         PersonRecord before, PersonRecord after, bool madeRow)
    : QUndoCommand(QStringLiteral("修改人员记录")), m_history(history), m_personId(personId),
      m_before(std::move(before)), m_after(std::move(after)), m_madeRow(madeRow) {}

void RecordChangeCommand::undo() {
    CDbConnection& connection = m_history.Connection();
    // Both writes belong to one change. The old record is saved first, and the row the save had
    // made is deleted only when that succeeded.
    const bool written = InOneChange(connection, [&] {
        return PersonRecordStore::Save(connection, m_personId, m_before) &&
               (!m_madeRow || CPersonStore::Delete(connection, std::vector<qint32>{m_personId}));
    });
    m_done = false;
    m_history.Report({false, nullptr, m_personId, !written});
}

void RecordChangeCommand::redo() {
    if (m_done)
        return;
    const bool written = PersonRecordStore::Save(m_history.Connection(), m_personId, m_after);
    m_done = true;
    m_history.Report({false, nullptr, m_personId, !written});
}
