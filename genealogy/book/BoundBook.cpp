/*
 * Strings the parts of a volume into one stream of pages. The current source is first the opening
 * and then one part after another, each built when the one before it has run out. The last page
 * number seen carries the numbering from part to part, so a part can be started only after its
 * predecessor's pages have been drawn. Progress is the weight of the finished parts plus that of
 * the current one.
 */
#include "BoundBook.h"

#include "TitledBook.h"

#include <algorithm>

namespace {

constexpr double kNotePt = 7.5;

// The volume's title page and front matter, which open it once.
class Opening : public TitledBook {
public:
    Opening(const PageFormat& format, const BookTitle& title, const TextMeasure& measure)
        : TitledBook(format, title, measure) {}
    int Total() const override { return 0; }
    int Done() const override { return 0; }

protected:
    bool NextBodyPage(BookPage& /*page*/) override { return false; }
};

} // namespace

BoundBook::BoundBook(std::vector<BookSection> sections, BookForm form, const PageFormat& format,
                     BookTitle title, RecordBook::DetailsSource details, DateNotes notes,
                     TextMeasure measure, ChartChoice chart, RecordBook::Choices choices)
    : m_sections(std::move(sections)), m_format(format), m_title(std::move(title)),
      m_details(std::move(details)), m_notes(std::move(notes)), m_measure(std::move(measure)),
      m_chart(chart), m_choices(std::move(choices)), m_bothBound(form == BookForm::Both) {
    for (size_t s = 0; s < m_sections.size(); ++s) {
        const int persons = m_sections[s].tree.Size();
        if (form != BookForm::Record) {
            // With 100 persons and both forms bound, the chart weighs 200 and the record 100, so
            // the section adds 300 to the total.
            m_parts.push_back({s, BookForm::Chart});
            // The record laid out ahead of the chart counts as much again.
            m_total += m_bothBound ? 2 * persons : persons;
        }
        if (form != BookForm::Chart) {
            m_parts.push_back({s, BookForm::Record});
            m_total += persons;
        }
    }
    m_current = std::make_unique<Opening>(m_format, m_title, m_measure);
}

BoundBook::~BoundBook() = default;

int BoundBook::Done() const {
    // Capped at the weight that is added when the part ends, so the figure does not fall back at
    // the change of parts; the opening weighs 0.
    return m_doneBefore + (m_current ? std::min(m_current->Done(), m_currentWeight) : 0);
}

BookTitle BoundBook::PartTitle(const Part& part) const {
    return {m_title.genealogyName,          BookFormTitle(part.form), m_title.branchName, {},
            m_sections[part.section].title, m_lastPageNumber + 1};
}

std::unique_ptr<BookPages> BoundBook::MakeRecord(const BookTree& tree,
                                                 const BookTitle& title) const {
    return MakeTitledBook(BookForm::Record, tree, m_format, title, m_details, m_notes, m_measure,
                          m_chart, m_choices);
}

void BoundBook::StartPart(const Part& part) {
    const BookTree& tree = m_sections[part.section].tree;
    m_chartPart = part.form == BookForm::Chart;
    m_currentWeight = tree.Size();
    if (!m_chartPart) {
        m_current = MakeRecord(tree, PartTitle(part));
        return;
    }
    auto chart = std::make_unique<ChartBook>(tree, m_format, PartTitle(part), m_measure, m_chart);
    m_recordPages = {};
    if (m_bothBound) {
        // The record follows the chart's pages, whose number the chart's
        // plan knows before any is laid out.
        BookTitle recordTitle = PartTitle({part.section, BookForm::Record});
        // If the chart starts at page 10 and counts 6 pages, the record is laid out from 16. The
        // notes are right only if the record printed later starts at that same number.
        recordTitle.firstPageNumber += chart->PageCount();
        const std::unique_ptr<BookPages> record = MakeRecord(tree, recordTitle);
        BookPage page;
        while (record->Next(page))
            m_recordPages.Add(page);
        // The first half of the chart's double weight is earned here; the other half comes as its
        // pages are drawn.
        m_doneBefore += tree.Size();
    }
    m_current = std::move(chart);
}

void BoundBook::AddRecordPagesNote(BookPage& page) const {
    const std::vector<RecordPages::Run> runs = m_recordPages.RunsFor(page);
    if (runs.empty())
        return;
    // In the foot above the page number, at the left; runs too many for
    // the line are given as their first page and their last.
    QString note = RecordPages::Note(runs);
    // Runs 12 to 14 and 20 to 21 shrink to the single run 12 to 21, which may take in pages
    // without these persons.
    if (m_measure(note, kNotePt, false) > m_format.footer.width)
        note = RecordPages::Note({{runs.front().first, runs.back().last}});
    AddTextLine(page, note, m_format.footer.x, m_format.footer.y, kNotePt, false, m_measure);
}

bool BoundBook::Next(BookPage& page) {
    for (;;) {
        if (m_current && m_current->Next(page)) {
            if (m_chartPart && m_bothBound && page.pageNumber > 0)
                AddRecordPagesNote(page);
            // The maximum keeps the count when a page carries no number.
            m_lastPageNumber = std::max(m_lastPageNumber, page.pageNumber);
            return true;
        }
        // The source is dropped as its weight is booked, so a further call after the end adds
        // nothing and returns false again. A part that yields no page simply leads on to the next.
        if (m_current)
            m_doneBefore += m_currentWeight;
        m_current.reset();
        m_currentWeight = 0;
        if (m_nextPart >= m_parts.size())
            return false;
        StartPart(m_parts[m_nextPart++]);
    }
}
