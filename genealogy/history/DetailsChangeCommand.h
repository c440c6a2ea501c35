#pragma once

#include "PersonFields.h"

#include <QUndoCommand>

class GenealogyHistory;

// A saved change of one person's details: undone, the fields get their
// earlier values back (a row the save made goes again); redone, the saved
// values return.
class DetailsChangeCommand : public QUndoCommand {
public:
    DetailsChangeCommand(GenealogyHistory& history, qint32 personId, const PersonFields& before,
                         const PersonFields& after, bool inserted);

    void undo() override;
    // The first redo is QUndoStack::push's: the save is done already.
    void redo() override;

private:
    GenealogyHistory& m_history;
    qint32 m_personId;
    PersonFields m_before;
    PersonFields m_after;
    bool m_inserted;
    bool m_done = true;
};
