#pragma once

#include "DeletedPersons.h"
#include "TreeEdit.h"

#include <QUndoCommand>

class GenealogyHistory;

// One change of the tree, with the person records it deleted: undone, the
// nodes and the records come back exactly (ids, keys and every value);
// redone, they go again.
class TreeChangeCommand : public QUndoCommand {
public:
    TreeChangeCommand(GenealogyHistory& history, const QString& text);

    [[nodiscard]] TreeEdit& Edit() { return m_edit; }
    void AddDeletedRecords(DeletedPersons&& deleted) { m_deleted.Add(std::move(deleted)); }
    // The deletions noted were rolled back: the records are there again.
    void ForgetDeletedRecords() { m_deleted = DeletedPersons(); }
    [[nodiscard]] bool IsEmpty() const { return m_edit.IsEmpty() && m_deleted.IsEmpty(); }

    void undo() override;
    // The first redo is QUndoStack::push's: the change is done already.
    void redo() override;

private:
    GenealogyHistory& m_history;
    TreeEdit m_edit;
    DeletedPersons m_deleted;
    bool m_done = true;
};
