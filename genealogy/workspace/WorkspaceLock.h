#pragma once

#include "SingleInstanceLock.h"

#include <QString>

// The lock of one workspace, config/keldo.lock: whoever holds it is the
// only one writing in the workspace, Keldo or a tool, from any session.
class WorkspaceLock {
public:
    // The lock of `workspace`; nothing is touched until Acquire.
    explicit WorkspaceLock(const QString& workspace);

    // Makes the workspace's folders where they are missing
    // (MakeWorkspaceFolders) and takes the lock.  Once it is held,
    // nobody else can be writing, so whatever a save or a new genealogy cut
    // off by a crash or a kill left behind is cleared first: temporary
    // files of saves, stagings of new genealogies (GenealogyStaging) and
    // the temporary files of person databases being made, with their
    // journals.
    [[nodiscard]] SingleInstanceLock::Outcome Acquire();
    [[nodiscard]] bool IsHeld() const { return m_lock.IsHeld(); }
    [[nodiscard]] QString Path() const { return m_lock.Path(); }

    // workspace/config/keldo.lock
    [[nodiscard]] static QString PathIn(const QString& workspace);

private:
    QString m_workspace;
    SingleInstanceLock m_lock;
};
