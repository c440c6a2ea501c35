#pragma once

#include "GedcomProblem.h"

#include <QByteArray>
#include <QString>

// The text of a GEDCOM file's bytes.  A byte-order mark decides (UTF-8,
// UTF-16 little or big endian), then UTF-16 without a mark ("0" next to a
// zero byte); otherwise the header's CHAR line: UTF-8 (or no CHAR),
// ASCII, ANSEL.  Every other CHAR gives UnknownEncoding, and bytes that
// are not valid text in the encoding give BadEncoding, so no text is ever
// garbled.
struct GedcomText {
    QString text;
    GedcomProblem problem;
};

[[nodiscard]] GedcomText DecodeGedcomBytes(const QByteArray& bytes);
