#pragma once

#include <QString>

// Why a GEDCOM file was not read; nothing of it is kept then.
enum class GedcomProblemKind {
    None,
    Empty,            // no lines at all
    NotGedcom,        // the first record is not HEAD
    Version7,         // GEDCOM 7 (GEDC.VERS 7.x)
    UnknownVersion,   // neither 5.5 nor 5.5.1
    UnknownEncoding,  // a CHAR the reader does not know; `detail` is its value
    BadEncoding,      // bytes that are not text in the file's encoding
    LineWithoutLevel, // a line that does not start with its level
    BadLine,          // a line without tag, a misplaced CONC or CONT
    Cut,              // no TRLR at the end: the file was cut short
    DuplicateXref,    // two records of one name; `detail` is the name
    FamilyLoop,       // a person is his own ancestor; `detail` names him
    TooLarge,         // the tree would pass the most nodes or generations a tree holds
    Oversized,        // a line, a record or a text past GedcomLines' caps; `detail` says which
    NameTooLong,      // a name longer than a tree holds; `detail` is its length in bytes
    Cancelled,        // the user cancelled
};

struct GedcomProblem {
    GedcomProblemKind kind = GedcomProblemKind::None;
    int line = 0; // the line of the file it was met on, counted from 1; 0 when none
    QString detail;

    [[nodiscard]] bool ok() const { return kind == GedcomProblemKind::None; }
};

// What the user reads of a problem, in Chinese, with the line when there is one.
[[nodiscard]] QString GedcomProblemMessage(const GedcomProblem& problem);
