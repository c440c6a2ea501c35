/*
 * Folds the detailed outcome of opening a person database into one yes or no, where a file or
 * table just created counts as much as one already present.
 */
#include "DatabaseWithTable.h"

#include "DatabasePassword.h"
#include "GenealogyDatabase.h"
#include "PersonDatabase.h"

bool OpenDatabaseWithTable(CGenealogyDatabase& db, const QString& path) {
    const PersonDatabaseOutcome outcome = OpenPersonDatabase(db, path, DatabasePasswordSetting());
    return (outcome.file == PersonDatabaseFile::Opened ||
            outcome.file == PersonDatabaseFile::Created) &&
           outcome.table.unreadableLookups == 0 &&
           (outcome.table.table == PersonTable::Present ||
            outcome.table.table == PersonTable::Created);
}
