#pragma once

#include "BookFace.h"
#include "BookPage.h"

#include <QRawFont>
#include <QSet>

#include <vector>

// The pages of a book passed on as they come, noting the characters beyond
// the Basic Multilingual Plane (CJK Extension B and on) that their texts
// hold and the book face shows, regular and bold apart, in the order they
// are first met.  Pages are drawn in that order, so it is the order in
// which the PDF writer numbers their glyphs (PdfTextMapRepair).
class DrawnRareCharacters : public BookPages {
public:
    // `book` must outlive this.
    DrawnRareCharacters(BookPages& book, const BookFace& face);

    bool Next(BookPage& page) override;
    [[nodiscard]] int Total() const override { return m_book.Total(); }
    [[nodiscard]] int Done() const override { return m_book.Done(); }

    [[nodiscard]] const std::vector<char32_t>& Of(bool bold) const { return m_found[bold ? 1 : 0]; }

private:
    void Note(const BookText& text);

    BookPages& m_book;
    QRawFont m_faces[2];
    std::vector<char32_t> m_found[2];
    QSet<char32_t> m_seen[2];
};
