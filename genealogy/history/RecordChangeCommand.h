#pragma once

#include "PersonRecord.h"

#include <QUndoCommand>

class GenealogyHistory;

// A saved change of one person's fuller record (PersonRecordStore.h):
// undone, the record is the one read before the save again, its first
// spouse in PersonInfo too, and a PersonInfo row the save made goes again;
// redone, the saved record returns.
class RecordChangeCommand : public QUndoCommand {
public:
    RecordChangeCommand(GenealogyHistory& history, qint32 personId, PersonRecord before,
                        PersonRecord after, bool madeRow);

    void undo() override;
    // The first redo is QUndoStack::push's: the save is done already.
    void redo() override;

private:
    GenealogyHistory& m_history;
    qint32 m_personId;
    PersonRecord m_before;
    PersonRecord m_after;
    bool m_madeRow;
    bool m_done = true;
};
