#pragma once

#include <QString>

#include <optional>

class CDbConnection;

// The layout of a person database file is numbered in its header (SQLite's
// user_version).  Files have been made with version 1 from the start; a
// file that reads 0 was made by another tool and is taken for version 1.
// Every later version is one step of the upgrade list, so a new table or
// index is one more step there.

// The version this program reads and writes.
[[nodiscard]] int CurrentSchemaVersion();

// The version in the header of the open database; nullopt when it cannot
// be read.
[[nodiscard]] std::optional<int> ReadSchemaVersion(CDbConnection& connection);

// Whether the open database was made by a program newer than this one: its
// layout is unknown here, so it must never be written.
[[nodiscard]] bool IsOfNewerVersion(CDbConnection& connection);

// Whether the layout of the open database has the tables of the fuller
// person records (PersonRecordStore.h), which came with version 3.
[[nodiscard]] bool HasPersonRecordTables(CDbConnection& connection);
// Whether it has the table of the genealogy's settings (its front matter
// and dateRegimes), which came with version 4.
[[nodiscard]] bool HasGenealogySettings(CDbConnection& connection);

// Brings the open, writable database from its version up to the current
// one.  Every step and the new version go in one transaction: a failure
// leaves the file exactly as it was, with `error` set in the engine's
// words.  A file of the current version or a newer one is left untouched
// (true).
[[nodiscard]] bool UpgradeSchema(CDbConnection& connection, QString& error);
