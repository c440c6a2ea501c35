#pragma once

#include "PersonRecord.h"

#include <QUndoCommand>

class GenealogyHistory;

// A saved change of the genealogy's own record (its 字辈诗 and sources):
// undone, the record read before the save is written back; redone, the
// saved one.
class GenealogyRecordCommand : public QUndoCommand {
public:
    GenealogyRecordCommand(GenealogyHistory& history, GenealogyRecord before,
                           GenealogyRecord after);

    void undo() override;
    // The first redo is QUndoStack::push's: the save is done already.
    void redo() override;

private:
    void Write(const GenealogyRecord& record);

    GenealogyHistory& m_history;
    GenealogyRecord m_before;
    GenealogyRecord m_after;
    bool m_done = true;
};
