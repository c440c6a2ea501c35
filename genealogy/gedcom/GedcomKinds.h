#pragma once

#include "PersonRecord.h"

#include <QString>

// The words a GEDCOM file of this program writes where GEDCOM has no tag
// of its own, which its import reads back: the TYPE of a FACT, the NOTE of
// a further NAME, the kinds of events that have a tag.
inline const QString kGedcomGenerationType = QStringLiteral("世代");
inline const QString kGedcomRankType = QStringLiteral("排行");
inline const QString kGedcomBranchType = QStringLiteral("房");
inline const QString kGedcomLivingType = QStringLiteral("在世");
inline const QString kGedcomOriginType = QStringLiteral("出身");
inline const QString kGedcomYes = QStringLiteral("是");
inline const QString kGedcomNo = QStringLiteral("否");
inline const QString kGedcomCourtesyKind = QStringLiteral("字");
inline const QString kGedcomArtKind = QStringLiteral("号");
// A NICK of another program, kept as a name of this kind.
inline const QString kGedcomNicknameKind = QStringLiteral("绰号");
inline const QString kGedcomMoveKind = QStringLiteral("迁居");       // RESI
inline const QString kGedcomOccupationKind = QStringLiteral("职业"); // OCCU
inline const QString kGedcomEducationKind = QStringLiteral("学历");  // EDUC
// "1 _LINE WIFE" in a FAM: the family stands in the tree under the wife,
// a daughter of the clan, with her children, rather than under her husband.
inline constexpr char kGedcomLineTag[] = "_LINE";
// What a FAMC with PEDI adopted and no note of its kind is.
inline const QString kGedcomAdoptedKind = QStringLiteral("养子");
// What a FAMC with PEDI foster is.
inline const QString kGedcomFosterKind = QStringLiteral("抚养");

// Whether `kind` is one of the ways a person stands in another family.
[[nodiscard]] bool IsLineageKind(const QString& kind);

// The header's NOTE of the 字辈诗 and its first generation, and back;
// false, and nothing read, for a note that is not one.
[[nodiscard]] QString GenerationPoemNote(const GenealogyRecord& genealogy);
bool ReadGenerationPoemNote(const QString& note, GenealogyRecord& genealogy);
