#pragma once

#include "BookPage.h"
#include "BookTree.h"
#include "DateNotes.h"
#include "NameIndex.h"
#include "PageFormat.h"
#include "PersonEntries.h"
#include "TextLines.h"
#include "TitledBook.h"

#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class CDbConnection;

// The 世系录 of a book: generation by generation under headings such as
// "第十二世", one paragraph per person in tree order (PersonParagraph),
// and then the 人名索引 of the names it printed.  Each page's running
// header names its generations and 房.
// Paragraphs flow over the pages and break between lines.  The records
// are asked for one person at a time as the pages are made, so no more
// than a page of text is held.
class RecordBook : public TitledBook {
public:
    // The record of a person id; empty fields and a default record for none.
    using DetailsSource = PersonEntries::DetailsSource;

    // Each person's record read from the genealogy's person database
    // through CPersonStore and PersonRecordStore; a person without a row,
    // or a read refused, has empty fields and a default record.
    // `connection` must outlive what is returned.
    [[nodiscard]] static DetailsSource StoredDetails(CDbConnection& connection);

    // The 图 of the 吊线图 each person stands on, by person id (ChartFiguresOf).
    using Figures = std::unordered_map<qint32, int>;

    // `tree` must outlive the book.  An entry of a person with a figure
    // ends with "见第N图".
    RecordBook(const BookTree& tree, const PageFormat& format, const BookTitle& title,
               DetailsSource details, DateNotes notes = {}, TextMeasure measure = EmTextMeasure(),
               Figures figures = {});

    // What the reader of the record chooses beyond its pages.
    struct Choices {
        IndexOrder indexOrder = IndexOrder::Pinyin; // of the 人名索引 after the record
        // Where each fact comes from (出处), noted after each entry from
        // these sources of the genealogy; none: left out.
        std::optional<std::vector<GenealogySource>> citedSources;
    };
    // Takes effect when set before the first page.
    void SetChoices(Choices choices) { m_choices = std::move(choices); }

    int Total() const override { return m_tree.Size(); }
    int Done() const override { return m_done; }

protected:
    bool NextBodyPage(BookPage& page) override;

private:
    struct PendingLine {
        TextLine line;
        bool first = false; // the paragraph's first line
    };
    // The person whose paragraph is in the queue.
    struct PendingPerson {
        qint32 id = 0;
        int generation = 0;
        QString name;
        QString courtesyName;
        QString artName;
        QString father;
        QString branch;
    };

    [[nodiscard]] bool AtEnd() const;
    // Puts the next heading or paragraph in the queue; false at the end.
    bool QueueNext();
    void PlaceHeading(BookPage& page, double& y);
    void FillRecordPage(BookPage& page);
    // The 人名索引's next page; false when it is all given.
    bool FillIndexPage(BookPage& page);
    [[nodiscard]] double LineHeight() const;

    const BookTree& m_tree;
    PersonEntries m_entries;
    Figures m_figures;
    DateNotes m_notes;
    TextLines m_lines;
    MmRect m_textColumn; // the body, as wide as a whole number of characters

    std::vector<std::vector<int>> m_byGeneration; // from the book's first generation on
    size_t m_generation = 0;
    size_t m_position = 0;    // in m_byGeneration[m_generation]
    bool m_headingDue = true; // the current generation's heading is still to come
    std::deque<PendingLine> m_pending;
    PendingPerson m_pendingPerson;
    int m_done = 0;

    NameIndex m_index;
    Choices m_choices;
    std::vector<NameIndex::Line> m_indexLines; // made when the record is done
    bool m_indexMade = false;
    size_t m_indexNext = 0;
};
