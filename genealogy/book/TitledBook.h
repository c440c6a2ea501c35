#pragma once

#include "BookFrame.h"
#include "BookPage.h"
#include "PageFormat.h"
#include "TextMeasure.h"

// A book that opens with its title page and its front matter, and numbers
// the pages after the title from the title's first page number (1 but in a
// part of a volume), each under the running header.
class TitledBook : public BookPages {
public:
    bool Next(BookPage& page) final;

protected:
    TitledBook(const PageFormat& format, const BookTitle& title, TextMeasure measure);

    // Fills `page` (empty, of the book's size) with the next page after the
    // title; false when the book has no more.
    virtual bool NextBodyPage(BookPage& page) = 0;
    // Numbers `page` as the next page and puts the running header, with
    // `extra` after the form's name, and the page number on it.
    void StartBodyPage(BookPage& page, const QString& extra);
    // Numbers `page` as the next page without a header, for a page that
    // frames itself.
    void NumberPage(BookPage& page) { page.pageNumber = ++m_pageNumber; }
    // The number the next body page will have.
    [[nodiscard]] int NextPageNumber() const { return m_pageNumber + 1; }

    const PageFormat m_format;
    const BookTitle m_title;
    const TextMeasure m_measure;

private:
    std::vector<FrontMatterPage> m_frontPages;
    size_t m_frontPagesGiven = 0;
    bool m_titleGiven = false;
    int m_pageNumber = 0;
};
