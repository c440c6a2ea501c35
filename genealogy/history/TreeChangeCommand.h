#pragma once

#include "DeletedPersons.h"
#include "PersonRecord.h"
#include "TreeEdit.h"

#include <QUndoCommand>

#include <vector>

class GenealogyHistory;

// One change of the tree, with the person records it deleted and those it
// rewrote (the node keys of a lineage follow its nodes): undone, the nodes
// and the records come back exactly (ids, keys and every value); redone,
// they go again.
class TreeChangeCommand : public QUndoCommand {
public:
    TreeChangeCommand(GenealogyHistory& history, const QString& text);

    [[nodiscard]] TreeEdit& Edit() { return m_edit; }
    void AddDeletedRecords(DeletedPersons&& deleted) { m_deleted.Add(std::move(deleted)); }
    // The deletions noted were rolled back: the records are there again.
    void ForgetDeletedRecords() { m_deleted = DeletedPersons(); }
    // The change replaced `before`, the record of `personId`, by `after`.
    void AddRewrittenRecord(qint32 personId, PersonRecord before, PersonRecord after) {
        m_rewritten.push_back({personId, std::move(before), std::move(after)});
    }
    [[nodiscard]] bool IsEmpty() const {
        return m_edit.IsEmpty() && m_deleted.IsEmpty() && m_rewritten.empty();
    }

    void undo() override;
    // The first redo is QUndoStack::push's: the change is done already.
    void redo() override;

private:
    struct RewrittenRecord {
        qint32 personId;
        PersonRecord before;
        PersonRecord after;
    };
    // Writes the records as they were before (`forward` false) or after;
    // false when the engine refuses one.
    bool WriteRewritten(bool forward);

    GenealogyHistory& m_history;
    TreeEdit m_edit;
    DeletedPersons m_deleted;
    std::vector<RewrittenRecord> m_rewritten; // in the order written
    bool m_done = true;
};
