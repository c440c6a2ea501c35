#pragma once

#include "BookPage.h"

#include <QString>

#include <optional>

// The paper sizes a book is printed on: A4 (210 × 297 mm), 16开
// (184 × 260 mm), the usual size of a bound genealogy, and A3 (420 × 297 mm,
// lying), the sheet the vertical record folds into two pages (筒子页).
enum class PaperSize { A4, Sixteenmo, A3 };

// "a4", "16k" or "a3" as the command line spells them; nothing for anything else.
[[nodiscard]] std::optional<PaperSize> PaperSizeFromName(const QString& name);

// Where things go on a page of the book, in millimetres.
struct PageFormat {
    double widthMm = 210;
    double heightMm = 297;
    MmRect header; // the running header: the book's name and its form, with a rule below
    MmRect body;   // what the charts and the record fill
    MmRect footer; // the page number

    [[nodiscard]] static PageFormat Of(PaperSize size);
    // Everything printed lies inside this.
    [[nodiscard]] MmRect Printable() const;
    // An empty page of this size.
    [[nodiscard]] BookPage EmptyPage() const;
};
