#pragma once

#include "AppliedChange.h"
#include "ChangeHistory.h"
#include "PersonFields.h"
#include "PersonRecord.h"

#include <QUndoStack>

#include <memory>
#include <vector>

class CDbConnection;
class FamilyTreeModel;
class TreeChangeCommand;

// The undo history of the open genealogy: a QUndoStack of its changes.  A
// tree change (ChangeHistory) holds what its model noted between
// BeginChange and EndChange and the person records deleted meanwhile; a
// saved change of one person's details is a step of its own.  Undo and
// Redo replay them on the model and the person database given here, which
// must outlive the history.  Nothing is noted while a step is replayed.
class GenealogyHistory : public ChangeHistory {
public:
    static constexpr int kUndoLimit = 100; // steps kept; the oldest go first

    explicit GenealogyHistory(CDbConnection& connection);
    ~GenealogyHistory() override;
    GenealogyHistory(const GenealogyHistory&) = delete;
    GenealogyHistory& operator=(const GenealogyHistory&) = delete;

    // The tree whose changes are kept; a different one (or null) clears
    // the history.
    void SetModel(FamilyTreeModel* model);
    [[nodiscard]] FamilyTreeModel* Model() const { return m_model; }
    [[nodiscard]] CDbConnection& Connection() const { return m_connection; }

    void BeginChange(const QString& text) override;
    // An outermost EndChange pushes the change when anything was noted.
    void EndChange() override;
    [[nodiscard]] bool IsRecording() const { return m_open != nullptr; }
    [[nodiscard]] bool IsReplaying() const { return m_replaying; }

    // Deletes the person records of `personIds`, their PersonInfo rows and
    // fuller records, as one change of the database and, inside a change,
    // keeps them whole for its undo (its redo deletes the ids again).  True when the connection is
    // closed (nothing is there); false, every record kept, when the engine refuses to read or to
    // delete them.
    [[nodiscard]] bool DeletePersonRecords(const std::vector<qint32>& personIds);
    // The deletions of the change under way were rolled back by the caller's
    // transaction: its undo has no records to put back.
    void ForgetDeletedRecords();
    // A save of one person's details wrote `after` over `before`
    // (`inserted`: the row was made by it), as a step of its own, never
    // inside a tree change: undoing the tree change must not undo the
    // typing saved on the way.  Ignored while replaying.
    void NoteDetailsSaved(qint32 personId, const PersonFields& before, const PersonFields& after,
                          bool inserted);

    // A save of one person's fuller record replaced `before` (as
    // PersonRecordStore::Load read it) by `after` (`madeRow`: the save made
    // the person's PersonInfo row for the first spouse), as a step of its
    // own like NoteDetailsSaved.  Ignored while replaying or when nothing
    // changed.
    void NoteRecordSaved(qint32 personId, const PersonRecord& before, const PersonRecord& after,
                         bool madeRow);

    // A save of the genealogy's own record replaced `before` by `after`,
    // as a step of its own.  Ignored while replaying or when nothing changed.
    void NoteGenealogyRecordSaved(const GenealogyRecord& before, const GenealogyRecord& after);

    // A change of the tree rewrote the record of `personId` from `before`
    // to `after`, as part of it: its undo writes `before` back.  Outside a
    // change it is a step of its own, as NoteRecordSaved.
    void NoteRecordRewritten(qint32 personId, const PersonRecord& before,
                             const PersonRecord& after);

    // Nothing (a default AppliedChange) when there is nothing to undo or redo.
    AppliedChange Undo();
    AppliedChange Redo();
    void Clear();
    [[nodiscard]] QUndoStack& Stack() { return m_stack; }

    // Called by the steps as they replay.
    void Report(const AppliedChange& change) { m_applied = change; }

private:
    AppliedChange Replay(bool forward);

    CDbConnection& m_connection;
    FamilyTreeModel* m_model = nullptr;
    QUndoStack m_stack;
    std::unique_ptr<TreeChangeCommand> m_open; // the change being noted
    int m_depth = 0;
    bool m_replaying = false;
    AppliedChange m_applied;
};
