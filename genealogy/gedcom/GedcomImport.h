#pragma once

#include "EventDate.h"
#include "GedcomImportReport.h"
#include "GedcomProblem.h"
#include "GenealogyContent.h"

#include <QByteArray>

// A genealogy read from a GEDCOM 5.5.1 or 5.5 file, or why none was.
struct GedcomImport {
    GenealogyContent content; // empty unless problem.ok()
    GedcomImportReport report;
    GedcomProblem problem;
};

// Reads the bytes of a GEDCOM file (GedcomText.h for the encodings) into a
// new genealogy.  The tree follows the father–child links: a person whose
// family has a husband hangs under him, otherwise under its wife, the
// children of all his families in the order of their records; a person
// without parents in the file is a top-level node, but for a spouse without
// parents, who becomes the spouse of the person she married (of several
// persons of the tree, she is one herself).  A child of two families is a
// node in each.  Person ids are 1, 2, ... in tree order.
// Birth and death give their dates (the typed text of the event's note when
// `interpret` reads it as the event's date, else the date in Western digits
// when it reads back so, else the date as written), burial its place, the
// notes the life story.  The fuller record takes what the export writes
// (GedcomExport.h): sex, further names, facts, events, citations, privacy,
// each spouse in the order of the person's families with her role, and the
// mother of a child by birth; PEDI adopted (or foster) gives the lineage of
// the kind its note names (养子 without one) for the node under the parent
// who took the person in.  Sources keep the numbers of @S1@-like names.
// All else is counted in the report.  Cut files, lines without levels,
// loops and trees too large give the problem and no content; pointers to
// nothing and level jumps are left out and listed.
[[nodiscard]] GedcomImport ImportGedcom(const QByteArray& bytes, const DateInterpreter& interpret,
                                        const WorkProgress& progress = {});
