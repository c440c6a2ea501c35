#pragma once

#include <QString>
#include <QStringList>

// What poppler's tools (Debian poppler-utils, installed by the set-up) read
// in a PDF file.

// The fonts `pdffonts` lists as embedded, by name without the subset tag.
QStringList EmbeddedFonts(const QString& pdf);

// The text `pdftotext -raw` finds, every blank taken out, so a name set
// one character a line reads whole.
QString TextWithoutBlanks(const QString& pdf);
