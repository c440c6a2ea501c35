/*
 * Gathers changes of the tree and saves of details into steps on one undo stack. Between
 * BeginChange and EndChange the model notes its edits into an open command, which is pushed at the
 * end if it holds anything; the Note functions mostly push a step of their own. Undo and Redo go
 * through Replay, during which nothing new is noted, and hand back what the step reported.
 */
#include "GenealogyHistory.h"

#include "DbConnection.h"
#include "DetailsChangeCommand.h"
#include "FamilyTreeModel.h"
#include "GenealogyRecordCommand.h"
#include "RecordChangeCommand.h"
#include "TreeChangeCommand.h"

GenealogyHistory::GenealogyHistory(CDbConnection& connection) : m_connection(connection) {
    m_stack.setUndoLimit(kUndoLimit);
}

GenealogyHistory::~GenealogyHistory() {
    SetModel(nullptr);
}

void GenealogyHistory::SetModel(FamilyTreeModel* model) {
    if (model == m_model)
        return;
    // The recorder belongs to the open change, so the model must let go of it before that change
    // is destroyed below.
    if (m_model && m_open)
        m_model->SetEditRecorder(nullptr);
    m_open.reset();
    // The open change is dropped, not pushed; with the depth at 0, an EndChange still to come does
    // nothing.
    m_depth = 0;
    Clear();
    m_model = model;
}

void GenealogyHistory::BeginChange(const QString& text) {
    // The depth is counted even when nothing is opened, so that each EndChange finds its partner.
    // Begin, Begin, End, End gives 1, 2, 1, 0: the first opens the change and the last closes it.
    if (m_depth++ > 0 || !m_model || m_replaying)
        return;
    m_open = std::make_unique<TreeChangeCommand>(*this, text);
    m_model->SetEditRecorder(&m_open->Edit());
}

void GenealogyHistory::EndChange() {
    if (m_depth == 0 || --m_depth > 0 || !m_open)
        return;
    m_model->SetEditRecorder(nullptr);
    // Taken out of m_open first, so that the history no longer counts as recording when the step
    // is pushed.
    std::unique_ptr<TreeChangeCommand> change = std::move(m_open);
    if (!change->IsEmpty())
        m_stack.push(change.release());
}

bool GenealogyHistory::DeletePersonRecords(const std::vector<qint32>& personIds) {
    if (!m_connection.IsOpen() || personIds.empty())
        return true;
    std::optional<DeletedPersons> deleted;
    // Only an open change needs the copy, and it must be read before the deletion below.
    if (m_open) {
        deleted = DeletedPersons::Read(m_connection, personIds);
        if (!deleted)
            return false; // a deletion that could not be undone
    }
    if (!DeletedPersons::Delete(m_connection, personIds))
        return false;
    if (deleted)
        m_open->AddDeletedRecords(std::move(*deleted));
    return true;
}

void GenealogyHistory::ForgetDeletedRecords() {
    if (m_open)
        m_open->ForgetDeletedRecords();
}

void GenealogyHistory::NoteDetailsSaved(qint32 personId, const PersonFields& before,
                                        const PersonFields& after, bool inserted) {
    if (m_replaying || personId == 0)
        return;
    // The name is the label's, and the label has a history of its own.
    PersonFields detailsAfter = after;
    detailsAfter.personName = before.personName;
    PersonFields nameAlone;
    nameAlone.personName = after.personName;
    // A save that touched only the name is no step: for a new row, nothing but the name is filled
    // in; for an old one, the details match once the names are made equal.
    if (inserted ? after == nameAlone : detailsAfter == before)
        return;
    m_stack.push(new DetailsChangeCommand(*this, personId, before, after, inserted));
}

void GenealogyHistory::NoteRecordSaved(qint32 personId, const PersonRecord& before,
                                       const PersonRecord& after, bool madeRow) {
    if (m_replaying || personId == 0 || before == after)
        return;
    m_stack.push(new RecordChangeCommand(*this, personId, before, after, madeRow));
}

void GenealogyHistory::NoteGenealogyRecordSaved(const GenealogyRecord& before,
                                                const GenealogyRecord& after) {
    if (m_replaying || before == after)
        return;
    m_stack.push(new GenealogyRecordCommand(*this, before, after));
}

void GenealogyHistory::NoteRecordRewritten(qint32 personId, const PersonRecord& before,
                                           const PersonRecord& after) {
    if (m_open && !m_replaying && before != after)
        m_open->AddRewrittenRecord(personId, before, after);
    else
        NoteRecordSaved(personId, before, after, false);
}

AppliedChange GenealogyHistory::Undo() {
    return Replay(false);
}

AppliedChange GenealogyHistory::Redo() {
    return Replay(true);
}

AppliedChange GenealogyHistory::Replay(bool forward) {
    // Refused while a change is open, as its edits are not on the stack yet.
    if (m_open || (forward ? !m_stack.canRedo() : !m_stack.canUndo()))
        return {};
    // Cleared first, so that a step which reports nothing does not return the result of the one
    // before.
    m_applied = {};
    m_replaying = true;
    forward ? m_stack.redo() : m_stack.undo();
    m_replaying = false;
    return m_applied;
}

void GenealogyHistory::Clear() {
    m_stack.clear();
}
