#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// One printed page as positions on paper, in millimetres from the page's
// top-left corner: what the layouts make and the painters draw.  Nothing
// here knows a font file; the painter chooses the book face.

struct MmRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
    // True when the two share any area; touching edges do not count.
    bool Overlaps(const MmRect& other) const;
    bool Contains(const MmRect& other) const;
};

struct BookLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double widthMm = 0.25;
};

// A run of text on one line, drawn left to right from `x` with its baseline
// at `baseline`.  Vertical names are runs of one character each; a turned
// run (Latin letters in a vertical name) is drawn a quarter turn
// clockwise about that point, reading downwards.
struct BookText {
    double x = 0;
    double baseline = 0;
    double sizePt = 10;
    bool bold = false;
    QString text;
    double spacingMm = 0; // added after each character: a justified line
    bool turned = false;
};

// What a box on the page stands for.
enum class BookBoxKind {
    Member,       // a person in the place the book gives them
    Continuation, // a person repeated at the top of the chart that continues their line
    Reference,    // a "见第N图" / "接第N图" at the cut edge of a wide family
    Paragraph,    // one person's paragraph of the record (or its part on this page)
    Heading,      // a generation heading of the record
    Index,        // the heading or a column of the record's 人名索引
    Frame,        // the title page's lines, the running header, the page number
};

// The area one thing takes on the page; the lines and texts inside it are
// its drawing.  Boxes of a page never overlap.
struct BookBox {
    MmRect rect;
    BookBoxKind kind = BookBoxKind::Member;
    qint32 personId = 0;           // the person of a Member, Continuation or Paragraph box
    int referencedFigure = 0;      // the figure a reference points to, 0 for none
    bool referenceForward = false; // "见" (on to a later figure) rather than "接" (from an earlier)
    int figure = 0;                // the 图 a box of a chart belongs to, 0 elsewhere
};

struct BookPage {
    double widthMm = 210;
    double heightMm = 297;
    int pageNumber = 0; // printed at the foot; 0 on the title page, which shows none
    int figure = 0;     // the first 图 of a chart page, which may hold several; 0 elsewhere
    std::vector<BookBox> boxes;
    std::vector<BookLine> lines;
    std::vector<BookText> texts;
};

// The pages of one book, made one at a time so that a clan of any size
// never holds more than a page in memory.
class BookPages {
public:
    virtual ~BookPages() = default;
    // Fills `page` with the next page; false when the book has no more.
    virtual bool Next(BookPage& page) = 0;
    // How far the book has come, as `Done()` steps of `Total()`, for a
    // progress bar: persons, not pages, as the pages are not counted ahead.
    [[nodiscard]] virtual int Total() const = 0;
    [[nodiscard]] virtual int Done() const = 0;
};
