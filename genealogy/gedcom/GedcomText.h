#pragma once

#include "GedcomProblem.h"

#include <QByteArray>
#include <QByteArrayView>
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

// The same file as UTF-8 bytes, without its byte-order mark: a view of
// `bytes` themselves where they are UTF-8 (or ASCII) already, so that a
// large file is not held twice, else a view of `converted`, which the
// call fills.  Empty with the problem for bytes that give no text.
struct GedcomUtf8 {
    QByteArrayView text;
    GedcomProblem problem;
};

[[nodiscard]] GedcomUtf8 GedcomUtf8Of(const QByteArray& bytes, QByteArray& converted);
