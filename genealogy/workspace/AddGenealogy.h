#pragma once

#include <QString>

// What makes one genealogy in a workspace.  Paths are file paths; `name` is
// the genealogy's name as the user reads it.
struct GenealogySources {
    QString workspace;   // holds data/ and config/, made when missing
    QString name;        // names data/<name>.tre and data/<name>.mdb
    QString treePath;    // a tree file in the format its extension names
    QString detailsPath; // a details table (PersonDetailsTable.h); empty for none
    // The tree file is an outline (.idt) in UTF-8, as examples/lin-clan
    // keeps it, rather than in the code page.
    bool treeInUtf8 = false;
};

// Writes data/<name>.tre with the persons of the tree file numbered 1, 2, ...
// in tree order (any ids the file carried are replaced), data/<name>.mdb
// encrypted with the database password setting (DatabasePassword.h) and
// holding one row for each person of the details table, and config/sys.cfg
// naming the genealogy as the default one, loaded at start.  Every row's id
// must name a person of the tree and its name that person's name.
// The genealogy is made by CreateGenealogy, whole or not at all.  Returns
// an empty text on success, otherwise what went wrong in plain English;
// the tree and database files are then not left behind.  A genealogy whose
// tree or database file exists already is refused and left untouched.
[[nodiscard]] QString AddGenealogy(const GenealogySources& sources);
