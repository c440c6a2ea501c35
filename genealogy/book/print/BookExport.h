#pragma once

#include "BookPdf.h"
#include "BookSubject.h"

#include <QString>

#include <optional>

class Prompt;
class QWidget;

// Asks through `prompt` where to save, starting with the genealogy's name
// in `folder` (none: the dialog's own choice), then writes the chosen book
// there as PDF with a progress dialog that can cancel it; failures are
// told through `prompt`.  The file written, or nothing.
std::optional<QString> ExportBookPdf(const BookSubject& subject, const BookChoice& choice,
                                     Prompt& prompt, QWidget* parent, const QString& folder = {});

// Tells the user through `prompt` what kept the PDF at `path` from being
// written; true when it was written, false otherwise (nothing is told for
// a cancelled one).
bool TellPdfOutcome(Prompt& prompt, BookPdfOutcome outcome, const QString& path);

// The name of the selected person of `subject`, empty when none is selected.
[[nodiscard]] QString SelectedName(const BookSubject& subject);
