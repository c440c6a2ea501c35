/*
 * Puts one of two stored copies of the genealogy's own record back into the database and tells the
 * history whether the write was refused; m_done flips even after a refusal, so undo and redo stay
 * in step.
 */
#include "GenealogyRecordCommand.h"

#include "GenealogyHistory.h"
#include "PersonRecordStore.h"

GenealogyRecordCommand::GenealogyRecordCommand(GenealogyHistory& history, GenealogyRecord before,
                                               GenealogyRecord after)
    : QUndoCommand(QStringLiteral("修改族谱记录")), m_history(history), m_before(std::move(before)),
      m_after(std::move(after)) {}

void GenealogyRecordCommand::undo() {
    Write(m_before);
    m_done = false;
}

void GenealogyRecordCommand::redo() {
    if (m_done)
        return;
    Write(m_after);
    m_done = true;
}

void GenealogyRecordCommand::Write(const GenealogyRecord& record) {
    const bool written = PersonRecordStore::SaveGenealogy(m_history.Connection(), record);
    m_history.Report({false, nullptr, 0, !written});
}
