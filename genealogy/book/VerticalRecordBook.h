#pragma once

#include "BookPage.h"
#include "BookTree.h"
#include "DateNotes.h"
#include "FrontMatter.h"
#include "NameIndex.h"
#include "PageFormat.h"
#include "PersonEntries.h"
#include "RecordBook.h"
#include "TitledBook.h"
#include "VerticalLines.h"

#include <deque>
#include <vector>

// The 世系录 set as a traditional book is: the paragraphs the horizontal
// record prints, in columns read from right to left with their characters
// top to bottom, on sheets of two half-pages with the 版心 between them.
// The 版心 carries the genealogy's name, the generations of the sheet and
// its number.  On A3 the sheet is folded at the 版心 into the two pages of
// a 筒子页; on A4 it is the same sheet, smaller.  Each generation's
// heading (第N世) is a column of its own, with two columns of what follows
// on the same sheet.  The front matter after the title page (谱序, 凡例,
// 字辈) is set in columns too, each section from a new sheet under a
// heading column.  The record ends with the 人名索引 of the names it
// printed, in three tiers a column, each name with its sheet.  The records
// are asked for one person at a time as the sheets are made.
class VerticalRecordBook : public TitledBook {
public:
    // `tree` must outlive the book.
    VerticalRecordBook(const BookTree& tree, const PageFormat& format, const BookTitle& title,
                       RecordBook::DetailsSource details, DateNotes notes, TextMeasure measure,
                       RecordBook::Figures figures = {}, RecordBook::Choices choices = {});

    int Total() const override { return m_tree.Size(); }
    int Done() const override { return m_done; }

protected:
    bool NextBodyPage(BookPage& page) override;

private:
    // A column's edges; a column's left edge is the right edge of the next.
    struct Slot {
        double left = 0;
        double right = 0;
        [[nodiscard]] double Centre() const { return (left + right) / 2; }
    };
    struct PendingColumn {
        VerticalColumn column;
        qint32 personId = 0;
        int generation = 0;
        bool first = false; // the paragraph's first column
    };
    // What the index takes of the person whose paragraph is in the queue.
    struct IndexedPerson {
        QString name;
        QString courtesyName;
        QString artName;
        QString father;
    };

    [[nodiscard]] int GenerationOf(size_t next) const {
        return m_tree.At(m_order[next]).generation;
    }
    // Puts the next paragraph's columns in the queue; false when a heading
    // is due or the record is done.
    bool QueueNext();
    void FillSheet(BookPage& page);
    // The slots [first, end) as one box of `kind`.
    void AddColumnsBox(BookPage& page, size_t first, size_t end, BookBoxKind kind,
                       qint32 personId) const;
    void PlaceHeading(BookPage& page, size_t slot);
    // `column` in the slot from `top` down.
    void PlaceColumn(BookPage& page, const VerticalColumn& column, size_t slot, double top) const;
    void AddRules(BookPage& page) const;
    // `middle` under the title: the generations of the sheet, or the index.
    void AddCentreStrip(BookPage& page, const QString& middle) const;
    // The 人名索引's next sheet; false when it is all given.
    bool FillIndexSheet(BookPage& page);
    // The front matter's next sheet; false when it is all given.
    bool FillFrontSheet(BookPage& page);

    // The front matter's sections, set here rather than by TitledBook.
    std::vector<FrontMatterText::Section> m_frontSections;
    size_t m_frontSection = 0;
    std::deque<VerticalColumn> m_frontPending; // of the section under way

    const BookTree& m_tree;
    PersonEntries m_entries;
    RecordBook::Figures m_figures;
    RecordBook::Choices m_choices;
    DateNotes m_notes;
    VerticalLines m_lines;

    MmRect m_frame;          // the border of the sheet
    double m_centreLeft = 0; // the 版心 between the two half-pages
    double m_centreRight = 0;
    size_t m_slotsPerHalf = 0;
    std::vector<Slot> m_slots; // the columns in reading order
    double m_columnTop = 0;
    double m_columnHeight = 0; // a whole number of characters

    // The persons in the order of the record: generation by generation,
    // each in the order of the tree.
    std::vector<int> m_order;
    size_t m_next = 0;        // in m_order
    bool m_headingDue = true; // the next person's generation's heading is still to come
    std::deque<PendingColumn> m_pending;
    IndexedPerson m_indexedPerson;
    int m_done = 0;

    NameIndex m_index;
    std::vector<NameIndex::Line> m_indexLines; // made when the record is done
    bool m_indexMade = false;
    size_t m_indexNext = 0;
};
