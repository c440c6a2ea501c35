/*
 * Gives the title page on the first call of Next and leaves later calls to NextBodyPage. Only
 * StartBodyPage raises the page number, so the title page does not count.
 */
#include "TitledBook.h"

TitledBook::TitledBook(const PageFormat& format, const BookTitle& title, TextMeasure measure)
    : m_format(format), m_title(title), m_measure(std::move(measure)) {}

bool TitledBook::Next(BookPage& page) {
    page = m_format.EmptyPage();
    if (m_titleGiven)
        return NextBodyPage(page);
    AddTitlePage(page, m_format, m_title, m_measure);
    m_titleGiven = true;
    return true;
}

void TitledBook::StartBodyPage(BookPage& page, const QString& extra) {
    page.pageNumber = ++m_pageNumber;
    AddPageFrame(page, m_format, m_title, extra, m_measure);
}
