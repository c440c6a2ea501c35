#include "GenealogyBook.h"

#include "BookDateNotes.h"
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
    std::optional<BookTree> tree =
        BookTree::FromItemList(withheld ? withheld->tree : list, request.branchPersonId);
    if (!tree)
        return nullptr;
    std::unique_ptr<GenealogyBook> book(new GenealogyBook(std::move(*tree)));
    book->m_withheld = withheld;
    RecordBook::DetailsSource details;
    // Only the record gives Western days, and only through the calendar.
    const bool westernDates = request.form == BookForm::Record && dates;
    FrontMatterText front = FrontMatterOf(GenealogyRecord{}, dates, westernDates);
    QStringList regimes;
    if (connection) {
        details = withheld ? DetailsIn(withheld) : RecordBook::StoredDetails(*connection);
        if (const std::optional<GenealogyRecord> genealogy =
                PersonRecordStore::LoadGenealogy(*connection)) {
            front = FrontMatterOf(*genealogy, dates, westernDates);
            regimes = genealogy->dateRegimes;
        }
        // The charts mark daughters and heirs from the records; a file that
        // cannot give them prints every person as a son of one family.
        if (request.form == BookForm::Chart) {
            if (withheld)
                book->m_tree.MarkRecords(withheld->personRecords);
            else if (const auto records = PersonRecordStore::ReadAll(*connection))
                book->m_tree.MarkRecords(*records);
        }
    }
    book->m_pages = MakeBook(request.form, book->m_tree, PageFormat::Of(request.paper),
                             genealogyName, std::move(details),
                             dates ? BookDateNotes(*dates, regimes) : DateNotes{}, std::move(measure),
                             request.chart, std::move(front), request.record, request.vertical);
    return book;
}

Withholding GenealogyBook::WithheldOf(const TreeItemList& list, CDbConnection* connection,
                                      const RecordDates* dates) {
    if (!connection)
        return {};
    return CountWithheld(ContentOf(list, RecordBook::StoredDetails(*connection)), dates,
                         QDate::currentDate());
}
