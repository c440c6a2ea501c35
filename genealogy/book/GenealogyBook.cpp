#include "GenealogyBook.h"

#include "BookDateNotes.h"
#include "BoundBook.h"
#include "PersonRecordStore.h"
#include "RecordDates.h"
#include "TreeItemList.h"

#include <QDate>

namespace {

// The genealogy as the exports see it: the outline and each person's
// details, as `details` reads them.
GenealogyContent ContentOf(const TreeItemList& list, const RecordBook::DetailsSource& details) {
    GenealogyContent content;
    content.tree = list;
    for (int i = 1; i <= list.count && i < static_cast<int>(list.entries.size()); ++i) {
        const qint32 id = list.entries[static_cast<size_t>(i)].personId;
        if (id <= 0 || content.records.contains(id))
            continue;
        PersonDetails read = details(id);
        content.records.emplace(id, std::move(read.fields));
        if (!read.record.IsDefault())
            content.personRecords.emplace(id, std::move(read.record));
    }
    return content;
}

// Reads the details of the persons from a withheld genealogy.
RecordBook::DetailsSource DetailsIn(std::shared_ptr<const GenealogyContent> content) {
    return [content = std::move(content)](qint32 id) {
        PersonDetails details;
        if (const auto fields = content->records.find(id); fields != content->records.end())
            details.fields = fields->second;
        if (const auto record = content->personRecords.find(id);
            record != content->personRecords.end())
            details.record = record->second;
        return details;
    };
}

// The first node of the person `personId` in `tree`, -1 for none.
int NodeOf(const BookTree& tree, qint32 personId) {
    for (int i = 0; i < tree.Size(); ++i)
        if (tree.At(i).personId == personId)
            return i;
    return -1;
}

} // namespace

GenealogyBook::GenealogyBook(BookTree tree) : m_tree(std::move(tree)) {}

GenealogyBook::~GenealogyBook() = default;

std::unique_ptr<GenealogyBook> GenealogyBook::Make(const TreeItemList& list,
                                                   const QString& genealogyName,
                                                   const BookRequest& request,
                                                   CDbConnection* connection,
                                                   const RecordDates* dates, TextMeasure measure) {
    std::shared_ptr<const GenealogyContent> withheld;
    if (request.withholdPrivate && connection) {
        GenealogyContent content = ContentOf(list, RecordBook::StoredDetails(*connection));
        (void)Withhold(content, dates, QDate::currentDate());
        withheld = std::make_shared<const GenealogyContent>(std::move(content));
    }
    // A book in sections takes the branch from the whole tree, whose
    // ancestors tell which 房 its men inherit.
    const bool sectioned = request.sections != BookSections::None;
    std::optional<BookTree> tree = BookTree::FromItemList(withheld ? withheld->tree : list,
                                                          sectioned ? 0 : request.branchPersonId);
    if (!tree)
        return nullptr;
    // The branch's man in the whole tree of a book in sections, -1 for the whole.
    const int scope =
        !sectioned || request.branchPersonId == 0 ? -1 : NodeOf(*tree, request.branchPersonId);
    if (sectioned && request.branchPersonId != 0 && scope < 0)
        return nullptr;
    std::unique_ptr<GenealogyBook> book(new GenealogyBook(std::move(*tree)));
    book->m_withheld = withheld;
    RecordBook::DetailsSource details;
    // Only the record gives Western days, and only through the calendar.
    const bool westernDates = request.form != BookForm::Chart && dates;
    FrontMatterText front = FrontMatterOf(GenealogyRecord{}, dates, westernDates);
    QStringList regimes;
    PersonRecordStore::Records records;
    if (connection) {
        details = withheld ? DetailsIn(withheld) : RecordBook::StoredDetails(*connection);
        if (const std::optional<GenealogyRecord> genealogy =
                PersonRecordStore::LoadGenealogy(*connection)) {
            front = FrontMatterOf(*genealogy, dates, westernDates);
            regimes = genealogy->dateRegimes;
        }
        // The charts mark daughters and heirs from the records, and the
        // sections find their 房 there; a file that cannot give them prints
        // every person as a son of one family.
        if (request.form != BookForm::Record || sectioned) {
            if (withheld)
                records = withheld->personRecords;
            else if (auto read = PersonRecordStore::ReadAll(*connection))
                records = std::move(*read);
        }
        book->m_tree.MarkRecords(records);
    }
    const PageFormat format = PageFormat::Of(request.paper);
    DateNotes notes = dates ? BookDateNotes(*dates, regimes) : DateNotes{};
    if (!sectioned) {
        book->m_pages = MakeBook(request.form, book->m_tree, format, genealogyName,
                                 std::move(details), std::move(notes), std::move(measure),
                                 request.chart, std::move(front), request.record, request.vertical);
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
        std::move(notes), std::move(measure), request.chart, request.record);
    return book;
}

Withholding GenealogyBook::WithheldOf(const TreeItemList& list, CDbConnection* connection,
                                      const RecordDates* dates) {
    if (!connection)
        return {};
    return CountWithheld(ContentOf(list, RecordBook::StoredDetails(*connection)), dates,
                         QDate::currentDate());
}
