#pragma once

#include "BookFace.h"
#include "BookPainter.h"
#include "BookPdf.h"
#include "BookSubject.h"
#include "GenealogyBook.h"

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QWidget;

// One book made for the user from the subject and the choice: its pages
// drawn on a device or written to a PDF while a progress dialog shows how
// far it has come and can cancel it.
class BookJob {
public:
    BookJob(const BookSubject& subject, const BookChoice& choice);

    // Whom the subject's books would withhold for outside readers.
    [[nodiscard]] static Withholding WithheldOf(const BookSubject& subject);

    // False when the tree could not be taken (the branch's person is gone).
    [[nodiscard]] bool IsReady() const { return m_book != nullptr; }

    // Draws every page on `device`; `parent` carries the progress dialog.
    BookPainter::Outcome PaintOn(QPagedPaintDevice& device, QWidget* parent);
    // Writes the book to `path` as PDF.
    BookPdfOutcome WritePdf(const QString& path, QWidget* parent);

private:
    BookFace m_face;
    QString m_title;
    std::unique_ptr<GenealogyBook> m_book;
};
