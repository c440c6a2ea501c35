#pragma once

#include "BookFace.h"
#include "BookPage.h"

#include <QPagedPaintDevice>

#include <functional>

class QPainter;

// Draws pages of the page model on a paged device (QPdfWriter, QPrinter,
// the print preview) in the book face, millimetres turned into the
// device's own dots.  Text is drawn as text, so a PDF keeps it
// selectable and searchable, with the face embedded.
class BookPainter {
public:
    enum class Outcome {
        Done,
        Cancelled,
        NoFace,      // the book face is not installed
        CannotPaint, // the device refused to start
    };
    // Called after each page with how far the book has come; false cancels.
    using Progress = std::function<bool(int done, int total)>;

    // Draws one page on `painter`, whose device has `dotsPerInch`.
    static void DrawPage(QPainter& painter, const BookPage& page, double dotsPerInch,
                         const BookFace& face);

    // Every page of `book` on `device`, one after the other, each page
    // drawn as soon as it is made and then dropped.  The device's page
    // size and margins are set to the pages' own.
    static Outcome PaintBook(BookPages& book, QPagedPaintDevice& device,
                             const Progress& progress = {});
};
