/*
 * Chains the book, the painter, Qt's PDF writer and an output file together: the pages are watched
 * for rare characters on their way to the painter, and the PDF bytes are mended on their way to
 * the file. The file is committed only after painting has ended as Done and the writer has been
 * destroyed.
 */
#include "BookPdf.h"

#include "DrawnRareCharacters.h"
#include "OutputFileDevice.h"
#include "PdfTextMapRepair.h"

#include <QPdfWriter>
#include <QRawFont>

namespace {

constexpr int kPdfDotsPerInch = 600;

BookPdfOutcome Told(BookPdfOutcome outcome, const OutputFileDevice& file,
                    TreeFileStatus* writeFailure) {
    if (writeFailure != nullptr)
        *writeFailure = file.Failure();
    return outcome;
}

} // namespace

BookPdfOutcome WriteBookPdf(BookPages& book, const QString& path, const QString& title,
                            const BookPainter::Progress& progress, TreeFileStatus* writeFailure) {
    // Dropped uncommitted, the device removes its temporary file.
    DrawnRareCharacters drawn(book, BookFace());
    // The repair calls back into drawn, and the file's filter into the repair, so they are
    // declared in this order and destroyed in the reverse one.
    const PdfTextMapRepair repair(
        QRawFont::fromFont(BookFace().Font(10, false)),
        [&drawn](bool bold) -> const std::vector<char32_t>& { return drawn.Of(bold); });
    OutputFileDevice file(path, [&repair](QByteArray& gathered, bool final) {
        return repair.Repair(gathered, final);
    });
    if (!file.Open())
        return Told(BookPdfOutcome::CannotWrite, file, writeFailure);
    BookPainter::Outcome painted;
    {
        // The writer finishes the document when it goes, before the commit.
        QPdfWriter writer(&file);
        writer.setResolution(kPdfDotsPerInch);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Morva族谱"));
        painted = BookPainter::PaintBook(drawn, writer, progress);
    }
    switch (painted) {
    case BookPainter::Outcome::Done: break;
    case BookPainter::Outcome::Cancelled: return BookPdfOutcome::Cancelled;
    case BookPainter::Outcome::NoFace: return BookPdfOutcome::NoFace;
    case BookPainter::Outcome::CannotPaint:
        return Told(BookPdfOutcome::CannotWrite, file, writeFailure);
    }
    // The file goes by reference, so Told reads its status after Commit has run.
    return Told(file.Commit() ? BookPdfOutcome::Written : BookPdfOutcome::CannotWrite, file,
                writeFailure);
}
