#pragma once

#include "BookForm.h"
#include "BookFrame.h"
#include "BookPage.h"
#include "BookSections.h"
#include "ChartBook.h"
#include "DateNotes.h"
#include "PageFormat.h"
#include "RecordBook.h"
#include "RecordPages.h"
#include "TextMeasure.h"

#include <memory>
#include <vector>

// A volume of a genealogy: the title page and the front matter once, then
// for each section its chart, its record or both (as `form` asks), each
// part under its own title page ("吊线图 / 长房").  Charts are numbered
// within their section, as the section's record refers to them; pages are
// numbered through the volume.  Where both are bound, the foot of each
// chart page names the record pages of its persons ("世系录见第12至14页"):
// the section's record is laid out once ahead of its charts, keeping no
// more than where each person fell, and again after them.  Parts are made
// one at a time as the pages come.
class BoundBook : public BookPages {
public:
    // `title` names the volume; its form is `form`'s.  `sections` are
    // printed in their order.
    BoundBook(std::vector<BookSection> sections, BookForm form, const PageFormat& format,
              BookTitle title, RecordBook::DetailsSource details, DateNotes notes,
              TextMeasure measure, ChartChoice chart = {}, RecordBook::Choices choices = {});
    ~BoundBook() override;

    bool Next(BookPage& page) override;
    [[nodiscard]] int Total() const override { return m_total; }
    [[nodiscard]] int Done() const override;

private:
    struct Part {
        size_t section = 0;
        BookForm form = BookForm::Chart;
    };

    void StartPart(const Part& part);
    [[nodiscard]] BookTitle PartTitle(const Part& part) const;
    [[nodiscard]] std::unique_ptr<BookPages> MakeRecord(const BookTree& tree,
                                                        const BookTitle& title) const;
    void AddRecordPagesNote(BookPage& page) const;

    const std::vector<BookSection> m_sections;
    const PageFormat m_format;
    const BookTitle m_title;
    const RecordBook::DetailsSource m_details;
    const DateNotes m_notes;
    const TextMeasure m_measure;
    const ChartChoice m_chart;
    const RecordBook::Choices m_choices;
    const bool m_bothBound;

    std::vector<Part> m_parts;
    size_t m_nextPart = 0;
    std::unique_ptr<BookPages> m_current; // the opening, then the part being printed
    int m_currentWeight = 0;              // of the current part in Total()
    bool m_chartPart = false;             // the current part is a chart
    RecordPages m_recordPages;            // of the current chart's section, when both are bound
    int m_lastPageNumber = 0;
    int m_total = 0;
    int m_doneBefore = 0; // by the parts finished
};
