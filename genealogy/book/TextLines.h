#pragma once

#include "TextMeasure.h"

#include <QHash>
#include <QString>

#include <vector>

// A piece of a paragraph in one weight.
struct TextPiece {
    QString text;
    bool bold = false;
};

// One line of a broken paragraph: its pieces, and how far in it starts.
struct TextLine {
    std::vector<TextPiece> pieces;
    double indentMm = 0;
};

// Breaks paragraphs into lines of a width, as Chinese is set: between any
// two characters, except that no line starts with a closing mark ("，",
// "。", "）", ...), which takes the character before it along.  A "\n"
// in a piece starts a new, indented line.  Widths are asked of the
// measure once per character and weight, at 1 pt, and scaled.
class TextLines {
public:
    TextLines(TextMeasure measure, double sizePt);

    [[nodiscard]] std::vector<TextLine> Break(const std::vector<TextPiece>& pieces, double widthMm,
                                              double indentMm) const;

private:
    [[nodiscard]] double Width(char32_t c, bool bold) const;

    TextMeasure m_measure;
    double m_sizePt;
    mutable QHash<char32_t, double> m_widths[2];
};
