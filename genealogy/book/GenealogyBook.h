#pragma once

#include "BookForm.h"
#include "BookPage.h"
#include "BookSections.h"
#include "BookTree.h"
#include "ChartBook.h"
#include "ExportPrivacy.h"
#include "GenealogyContent.h"
#include "PageFormat.h"
#include "RecordBook.h"
#include "TextMeasure.h"

#include <QString>
#include <QtGlobal>

#include <memory>

class CDbConnection;
class RecordDates;
class TreeItemList;

// What is asked of a book, in the window as on the command line.
struct BookRequest {
    BookForm form = BookForm::Chart;
    qint32 branchPersonId = 0; // the branch of this person; 0 for the whole genealogy
    PaperSize paper = PaperSize::A4;
    ChartChoice chart;
    RecordBook::Choices record;
    bool vertical = false; // the record in columns, right to left (A3 only for it)
    // For readers outside the family: the living keep their names only and
    // the persons marked 私密 are left out (ExportPrivacy.h).
    bool withholdPrivate = false;
    // Sections of their own by 房 or by the sons of the branch's man (of
    // the first founder for the whole genealogy).
    BookSections sections = BookSections::None;
};

// One book of a genealogy as every caller prints it: the tree from the
// outline, the details and the records of the persons from the person
// database, the dates noted through the calendar.  The print preview, its
// PDF and keldo-book all make their books here, so they are the same book.
class GenealogyBook {
public:
    // The book of `list` (a consistent item list) titled after
    // `genealogyName`.  `connection` (null: names only) and `dates` (null:
    // dates as typed) must outlive the book.  Nothing when the list is
    // inconsistent or the branch's person is not in it.
    [[nodiscard]] static std::unique_ptr<GenealogyBook>
    Make(const TreeItemList& list, const QString& genealogyName, const BookRequest& request,
         CDbConnection* connection, const RecordDates* dates, TextMeasure measure);

    GenealogyBook(const GenealogyBook&) = delete;
    GenealogyBook& operator=(const GenealogyBook&) = delete;
    ~GenealogyBook();

    [[nodiscard]] BookPages& Pages() { return *m_pages; }

    // Whom a book of `list` with `withholdPrivate` would withhold, for the
    // question before it is made; `connection` and `dates` as for Make.
    [[nodiscard]] static Withholding WithheldOf(const TreeItemList& list, CDbConnection* connection,
                                                const RecordDates* dates);

private:
    explicit GenealogyBook(BookTree tree);

    BookTree m_tree;
    // What the book prints of a genealogy withheld for outside readers; the
    // details are read from here instead of the database.
    std::shared_ptr<const GenealogyContent> m_withheld;
    std::unique_ptr<BookPages> m_pages;
};
