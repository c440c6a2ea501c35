#pragma once

#include "DbConnection.h"

// Runs `writes` as one change: all of them stay, or, when one is refused,
// none.  Without a transaction (one is open already) the writes run as
// they come.
template <typename Writes> bool InOneChange(CDbConnection& connection, Writes writes) {
    const bool inTransaction = connection.Execute("begin") != nullptr;
    if (!writes()) {
        if (inTransaction)
            connection.Execute("rollback");
        return false;
    }
    if (!inTransaction || connection.Execute("commit"))
        return true;
    connection.Execute("rollback");
    return false;
}
