#pragma once

#include <QString>

class CGenealogyDatabase;

// Opens the person database at `path` with the database password setting,
// made when nothing is there, as the genealogy document does; true when it
// is open and has its table PersonInfo.
[[nodiscard]] bool OpenDatabaseWithTable(CGenealogyDatabase& db, const QString& path);
