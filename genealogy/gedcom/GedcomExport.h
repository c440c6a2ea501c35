#pragma once

#include "EventDate.h"
#include "GenealogyContent.h"

#include <QByteArray>

#include <optional>

// The genealogy as a GEDCOM 5.5.1 file (UTF-8 with a byte-order mark and
// CRLF ends, GedcomWriter.h).  One INDI per person id (SEX of its record, M
// without one), however many nodes carry it: the name with the surname
// between slashes (a NICK of its 字), 字, 号 and the other names as further
// NAMEs of TYPE aka with a NOTE of their kind, 私密 and 族内 as RESN privacy
// and confidential, the generation of its first node, 排行, 房 and 在世 as
// FACTs of those TYPEs, birth and death with their dates, burial with its
// place, 居住地 and 迁居 as RESI, 职业 and 学历 as OCCU and EDUC, other
// events as EVEN of their kind, the life story as a NOTE, each citation as
// a SOUR with its PAGE.  Each spouse is an INDI of her own (his own, for a
// daughter) with her name, dates, burial, origin (FACT 出身) and note, in a
// FAM of her own whose MARR has her role as TYPE; a spouse who is a person
// of the tree is that person (GedcomFamilies.h).  A child is in the family
// of its mother, or in one of its parent alone when she is unknown; a
// child taken into another family has PEDI adopted there with a NOTE of
// the kind of its lineage, and PEDI birth in the family it was born to.
// Every family after the first the lineage does not name took the person
// in too (all after the first, without a lineage).
// The sources are SOUR records, the 字辈诗 the header's NOTE.
// `interpret` gives the date a typed date means (written as the GEDCOM
// date); the typed text is always written as a NOTE under its event.
// Nothing when `progress` cancels or the tree's child counts are broken.
[[nodiscard]] std::optional<QByteArray> ExportGedcom(const GenealogyContent& content,
                                                     const DateInterpreter& interpret,
                                                     const WorkProgress& progress = {});
