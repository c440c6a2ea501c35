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
// family has a husband hangs under him, otherwise under its wife; a person
// without parents in the file is a top-level node, but for a spouse without
// parents, who becomes the spouse of the person she married.  A child of
// two families is a node in each.  Person ids are 1, 2, ... in tree order.
// Birth and death give their dates (the typed text of the event's note when
// `interpret` reads it as the event's date, else the date in Western digits
// when it reads back so, else the date as written), burial its place; the
// first spouse fills the spouse fields, further spouses and the person's
// notes the life story.  SEX other than M and PEDI adopted give the
// person's fuller record: its sex, and 养子 in its lineage for each node
// under an adopting parent.  All else is counted in the report.  Cut files,
// lines without levels, pointers to nothing, loops and trees too large give
// the problem and no content.
[[nodiscard]] GedcomImport ImportGedcom(const QByteArray& bytes, const DateInterpreter& interpret,
                                        const WorkProgress& progress = {});
