/*
 * Passes on the pages of the book it wraps and lists, for each weight, the characters above U+FFFF
 * in the order they first come. Next notes a page's texts before the caller gets the page, so the
 * lists already cover it while it is drawn.
 */
#include "DrawnRareCharacters.h"

#include <QStringView>

#include <algorithm>

DrawnRareCharacters::DrawnRareCharacters(BookPages& book, const BookFace& face)
    : m_book(book), m_faces{QRawFont::fromFont(face.Font(10, false)),
                            QRawFont::fromFont(face.Font(10, true))} {}

bool DrawnRareCharacters::Next(BookPage& page) {
    if (!m_book.Next(page))
        return false;
    for (const BookText& text : page.texts)
        Note(text);
    return true;
}

void DrawnRareCharacters::Note(const BookText& text) {
    // Text without a high surrogate holds no such character and needs no conversion.
    if (std::none_of(text.text.begin(), text.text.end(),
                     [](QChar c) { return c.isHighSurrogate(); }))
        return;
    const int weight = text.bold ? 1 : 0;
    for (char32_t c : QStringView(text.text).toUcs4()) {
        if (c <= 0xFFFF || m_seen[weight].contains(c) || !m_faces[weight].supportsCharacter(c))
            continue;
        m_seen[weight].insert(c);
        m_found[weight].push_back(c);
    }
}
