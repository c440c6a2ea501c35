#pragma once

#include "EventDate.h"
#include "GenealogyContent.h"

#include <QByteArray>

#include <optional>

// The genealogy as a GEDCOM 5.5.1 file (UTF-8 with a byte-order mark and
// CRLF ends, GedcomWriter.h).  One INDI per person id (SEX of its record, M
// without one), however many
// nodes carry it: the name with the surname between slashes, the
// generation of its first node as the attribute 世代, birth and death with
// their dates, burial with its place, the life story as a NOTE.  The
// spouse of the record is an INDI of her own (SEX F) with her dates and
// burial place, and a FAM joins the two with the children of the person's
// nodes; a person without spouse has a FAM for the children alone.  A
// person has PEDI adopted in the families of the nodes its lineage names,
// or, without a lineage, in every family after the first.
// `interpret` gives the date a typed date means (written as the GEDCOM
// date); the typed text is always written as a NOTE under its event.
// Nothing when `progress` cancels or the tree's child counts are broken.
[[nodiscard]] std::optional<QByteArray> ExportGedcom(const GenealogyContent& content,
                                                     const DateInterpreter& interpret,
                                                     const WorkProgress& progress = {});
