/*
 * Replays one change of the tree in either direction: the deleted records first, then the
 * rewritten ones, then the nodes, with one report to the history at the end. A refusal by the
 * database goes into that report but does not keep the nodes from moving.
 */
#include "TreeChangeCommand.h"

#include "GenealogyHistory.h"
#include "OneChange.h"
#include "PersonRecordStore.h"

#include <algorithm>

TreeChangeCommand::TreeChangeCommand(GenealogyHistory& history, const QString& text)
    : QUndoCommand(text), m_history(history) {}

void TreeChangeCommand::undo() {
    AppliedChange change;
    change.treeChanged = true;
    if (!m_deleted.IsEmpty())
        change.databaseRefused = !m_deleted.Restore(m_history.Connection());
    // Before the nodes, so that a view marking them reads the records they go with.
    change.databaseRefused = !WriteRewritten(false) || change.databaseRefused;
    if (FamilyTreeModel* model = m_history.Model())
        change.seenNode = m_edit.Undo(*model);
    m_done = false;
    m_history.Report(change);
}

void TreeChangeCommand::redo() {
    if (m_done)
        return;
    AppliedChange change;
    change.treeChanged = true;
    if (!m_deleted.IsEmpty())
        change.databaseRefused = !m_deleted.DeleteAgain(m_history.Connection());
    // WriteRewritten stands to the left of || so that it runs even when the deletion before it was
    // refused.
    change.databaseRefused = !WriteRewritten(true) || change.databaseRefused;
    if (FamilyTreeModel* model = m_history.Model())
        change.seenNode = m_edit.Redo(*model);
    m_done = true;
    m_history.Report(change);
}

bool TreeChangeCommand::WriteRewritten(bool forward) {
    if (m_rewritten.empty())
        return true;
    CDbConnection& connection = m_history.Connection();
    return InOneChange(connection, [&] {
        const auto write = [&](const RewrittenRecord& record) {
            return PersonRecordStore::Save(connection, record.personId,
                                           forward ? record.after : record.before);
        };
        // Backwards for undo, because one person may be noted twice: rewritten from A to B and
        // then from B to C, he is written as B first and ends as A.
        return forward ? std::all_of(m_rewritten.begin(), m_rewritten.end(), write)
                       : std::all_of(m_rewritten.rbegin(), m_rewritten.rend(), write);
    });
}
