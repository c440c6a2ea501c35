/*
 * Hands out one page per call: the title page, then the front matter's pages laid out at
 * construction, then whatever the derived class makes until it returns false.
 */
#include "TitledBook.h"

// The count starts one low because NumberPage adds one before it assigns.
TitledBook::TitledBook(const PageFormat& format, const BookTitle& title, TextMeasure measure)
    : m_format(format), m_title(title), m_measure(std::move(measure)),
      m_frontPages(LayOutFrontMatter(m_title.front.sections, m_format, m_measure)),
      m_pageNumber(title.firstPageNumber - 1) {}

bool TitledBook::Next(BookPage& page) {
    page = m_format.EmptyPage();
    if (!m_titleGiven) {
        AddTitlePage(page, m_format, m_title, m_measure);
        m_titleGiven = true;
        return true;
    }
    if (m_frontPagesGiven < m_frontPages.size()) {
        FrontMatterPage& front = m_frontPages[m_frontPagesGiven++];
        // Numbering and framing come after the move, which replaces the whole page.
        page = std::move(front.content);
        StartBodyPage(page, front.heading);
        return true;
    }
    return NextBodyPage(page);
}

void TitledBook::StartBodyPage(BookPage& page, const QString& extra) {
    NumberPage(page);
    AddPageFrame(page, m_format, m_title, extra, m_measure);
}
