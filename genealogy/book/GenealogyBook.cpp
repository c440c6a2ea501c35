#include "GenealogyBook.h"

#include "BookDateNotes.h"
#include "BoundBook.h"
#include "PersonRecordStore.h"
#include "RecordDates.h"
#include "TreeItemList.h"

GenealogyBook::GenealogyBook(BookTree tree) : m_tree(std::move(tree)) {}

GenealogyBook::~GenealogyBook() = default;

namespace {

// The first node of the person `personId` in `tree`, -1 for none.
int NodeOf(const BookTree& tree, qint32 personId) {
    for (int i = 0; i < tree.Size(); ++i)
        if (tree.At(i).personId == personId)
            return i;
    return -1;
}

} // namespace

std::unique_ptr<GenealogyBook> GenealogyBook::Make(const TreeItemList& list,
                                                   const QString& genealogyName,
                                                   const BookRequest& request,
                                                   CDbConnection* connection,
                                                   const RecordDates* dates, TextMeasure measure) {
    // A book in sections takes the branch from the whole tree, whose
    // ancestors tell which 房 its men inherit.
    const bool sectioned = request.sections != BookSections::None;
    std::optional<BookTree> tree =
        BookTree::FromItemList(list, sectioned ? 0 : request.branchPersonId);
    if (!tree)
        return nullptr;
    // The branch's man in the whole tree of a book in sections, -1 for the whole.
    const int scope =
        !sectioned || request.branchPersonId == 0 ? -1 : NodeOf(*tree, request.branchPersonId);
    if (sectioned && request.branchPersonId != 0 && scope < 0)
        return nullptr;
    std::unique_ptr<GenealogyBook> book(new GenealogyBook(std::move(*tree)));
    RecordBook::DetailsSource details;
    // Only the record gives Western days, and only through the calendar.
    const bool westernDates = request.form != BookForm::Chart && dates;
    FrontMatterText front = FrontMatterOf(GenealogyRecord{}, dates, westernDates);
    PersonRecordStore::Records records;
    if (connection) {
        details = RecordBook::StoredDetails(*connection);
        if (const std::optional<GenealogyRecord> genealogy =
                PersonRecordStore::LoadGenealogy(*connection))
            front = FrontMatterOf(*genealogy, dates, westernDates);
        // The charts mark daughters and heirs from the records; a file that
        // cannot give them prints every person as a son of one family.
        if (request.form != BookForm::Record || sectioned)
            if (auto read = PersonRecordStore::ReadAll(*connection))
                records = std::move(*read);
        book->m_tree.MarkRecords(records);
    }
    const PageFormat format = PageFormat::Of(request.paper);
    DateNotes notes = dates ? BookDateNotes(*dates) : DateNotes{};
    if (!sectioned) {
        book->m_pages =
            MakeBook(request.form, book->m_tree, format, genealogyName, std::move(details),
                     std::move(notes), std::move(measure), request.chart, std::move(front));
        return book;
    }
    const BranchOf branchOf = [&records](qint32 personId) {
        const auto found = records.find(personId);
        return found == records.end() ? QString() : found->second.branch;
    };
    std::vector<BookSection> sections = SectionsOf(book->m_tree, scope, request.sections, branchOf);
    BookTitle title{BookNameOf(genealogyName), BookFormTitle(request.form),
                    scope < 0 ? QString() : book->m_tree.At(scope).name, std::move(front)};
    book->m_pages = std::make_unique<BoundBook>(
        std::move(sections), request.form, format, std::move(title), std::move(details),
        std::move(notes), std::move(measure), request.chart);
    return book;
}
