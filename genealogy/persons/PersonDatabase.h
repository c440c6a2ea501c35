#pragma once

#include "CodePageText.h"

#include <QString>

class CGenealogyDatabase;

// How opening a genealogy's person database reached its file.
enum class PersonDatabaseFile {
    Opened,        // the file was there and opened
    Created,       // nothing was there: a new file was made and opened
    CreateFailed,  // nothing was there and no file could be made; nothing more was tried
    ConnectFailed, // the file does not open; the table was tried only for a file just made
};

// The name of the table of persons.
inline const CodePageText kPersonTable = "PersonInfo";

// What became of the table PersonInfo.
enum class PersonTable {
    NotTried, // the database file was not reached, or is a newer one without the table
    Present,
    Created,
    CreateFailed,
};

struct PersonTableOutcome {
    // Lookups of the table that found the list of tables unreadable, in
    // the order they came before the table's fate (0 to 2).
    int unreadableLookups = 0;
    PersonTable table = PersonTable::NotTried;
};

// What became of the file's layout (DatabaseSchema.h).
enum class PersonSchema {
    NotChecked,    // the database file was not reached
    Current,       // the file is of the current version, or was brought to it now
    Kept,          // an older version used as it is: the file takes no writes, or has no table
    UpgradeFailed, // the upgrade was refused and undone: the file is as it was
    Newer,         // made by a newer program: opened read-only, never written
};

// Why an existing file did not open, as far as its bytes and the default
// password can tell: SQLCipher gives one answer for a wrong key and a
// damaged first page.
enum class UnopenedDatabase {
    WrongPasswordOrDamaged, // nothing tells the two apart
    WrongPassword,          // it opens with the default password, not with the one set
    Damaged,                // empty, or cut off inside a page
    NotEncrypted,           // a plain SQLite file
    Busy,                   // another program holds it locked
};

// Everything opening the database met, in the order it met it: the file,
// then whether it is of a newer version, the unreadable lookups, the table
// and last the upgrade.
struct PersonDatabaseOutcome {
    PersonDatabaseFile file = PersonDatabaseFile::Opened;
    PersonTableOutcome table;
    PersonSchema schema = PersonSchema::NotChecked;
    QString upgradeError = {}; // the engine's words when UpgradeFailed, else empty
    QString databasePath = {}; // the file opened
    UnopenedDatabase unopened = UnopenedDatabase::WrongPasswordOrDamaged; // ConnectFailed only
};

// What the genealogy document runs on its database after it has read a
// tree file.  `databasePath` is the genealogy's database file, `password`
// the database password setting.  Nothing is shown.

// Closes the previous database, then opens the file at `databasePath`, or
// creates it when nothing is there, makes sure it has the table PersonInfo
// and upgrades its layout to the current version.  A file that exists but
// does not open (wrong password, damaged, not a database, locked) is left
// exactly as it was: it is never re-created, re-keyed or written.  A file
// just made that does not open still gets its table through a connection of
// its own.  A file of a newer version is opened read-only and nothing is
// tried on it; a file that takes no writes is used at its own version.  A
// workspace genealogy's backup must be made before this runs, for the
// upgrade writes the file.
[[nodiscard]] PersonDatabaseOutcome OpenPersonDatabase(CGenealogyDatabase& db,
                                                       const QString& databasePath,
                                                       const CodePageText& password);

// Creates PersonInfo through a connection of its own unless `db` already
// has it.
[[nodiscard]] PersonTableOutcome CreatePersonTable(CGenealogyDatabase& db,
                                                   const QString& databasePath,
                                                   const CodePageText& password);
