#pragma once

#include "BookPainter.h"
#include "TreeFileError.h"

#include <QString>

// Writes `book` as a PDF at the output `path` (OutputFile): a file through
// a temporary file that takes the path's place only when the whole book is
// written, so a cancelled or failed export leaves what was at the path
// untouched; a device or a FIFO as the pages come.  `title` goes into the
// document's information.  `writeFailure`, when given, receives why the
// output could not be written (for CannotWrite; ok() when the pages could
// not be painted).
enum class BookPdfOutcome { Written, Cancelled, NoFace, CannotWrite };

[[nodiscard]] BookPdfOutcome WriteBookPdf(BookPages& book, const QString& path,
                                          const QString& title,
                                          const BookPainter::Progress& progress = {},
                                          TreeFileStatus* writeFailure = nullptr);
