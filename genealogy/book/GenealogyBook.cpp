#include "GenealogyBook.h"

#include "BookDateNotes.h"
#include "PersonRecordStore.h"
#include "RecordDates.h"
#include "TreeItemList.h"

GenealogyBook::GenealogyBook(BookTree tree) : m_tree(std::move(tree)) {}

GenealogyBook::~GenealogyBook() = default;

std::unique_ptr<GenealogyBook> GenealogyBook::Make(const TreeItemList& list,
                                                   const QString& genealogyName,
                                                   const BookRequest& request,
                                                   CDbConnection* connection,
                                                   const RecordDates* dates, TextMeasure measure) {
    std::optional<BookTree> tree = BookTree::FromItemList(list, request.branchPersonId);
    if (!tree)
        return nullptr;
    std::unique_ptr<GenealogyBook> book(new GenealogyBook(std::move(*tree)));
    RecordBook::DetailsSource details;
    // Only the record gives Western days, and only through the calendar.
    const bool westernDates = request.form == BookForm::Record && dates;
    FrontMatterText front = FrontMatterOf(GenealogyRecord{}, dates, westernDates);
    if (connection) {
        details = RecordBook::StoredDetails(*connection);
        if (const std::optional<GenealogyRecord> genealogy =
                PersonRecordStore::LoadGenealogy(*connection))
            front = FrontMatterOf(*genealogy, dates, westernDates);
        // The charts mark daughters and heirs from the records; a file that
        // cannot give them prints every person as a son of one family.
        if (request.form == BookForm::Chart)
            if (const auto records = PersonRecordStore::ReadAll(*connection))
                book->m_tree.MarkRecords(*records);
    }
    book->m_pages = MakeBook(request.form, book->m_tree, PageFormat::Of(request.paper),
                             genealogyName, std::move(details),
                             dates ? BookDateNotes(*dates) : DateNotes{}, std::move(measure),
                             request.chart, std::move(front), request.record, request.vertical);
    return book;
}
