#pragma once

#include "BookPainter.h"

#include <QString>

// Writes `book` as a PDF at `path`, through a temporary file that takes
// the path's place only when the whole book is written: a cancelled or
// failed export leaves what was at the path untouched.  `title` goes into
// the document's information.
enum class BookPdfOutcome { Written, Cancelled, NoFace, CannotWrite };

[[nodiscard]] BookPdfOutcome WriteBookPdf(BookPages& book, const QString& path,
                                          const QString& title,
                                          const BookPainter::Progress& progress = {});
