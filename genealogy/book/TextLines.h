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

// One line of a broken paragraph: its pieces, how far in it starts and the
// room added after each character but the last, which sets a continued
// line flush with both margins.
struct TextLine {
    std::vector<TextPiece> pieces;
    double indentMm = 0;
    double spacingMm = 0;
};

// Breaks paragraphs into lines of a width, as Chinese is set: between any
// two characters, except that no line starts with a closing mark ("，",
// "。", "）", ...) or ends with an opening one ("（", "《", ...), and a
// number stays whole with its unit and a "公元" before it ("公元1916年"),
// as does a word of Latin letters.  A line that is followed by more of
// its paragraph is justified.  A "\n" in a piece starts a new, indented
// line.  Widths are those of single characters, asked of the measure once
// per character and weight, at 1 pt, and scaled: the book face is set
// without kerning, so a piece is as wide as its characters.
class TextLines {
public:
    TextLines(TextMeasure measure, double sizePt);

    [[nodiscard]] std::vector<TextLine> Break(const std::vector<TextPiece>& pieces, double widthMm,
                                              double indentMm) const;

    // The characters of `text`, a pair of surrogates counted as one.
    [[nodiscard]] static qsizetype CharacterCount(const QString& text);
    // How wide `piece` is drawn, without spacing.
    [[nodiscard]] double Width(const TextPiece& piece) const;
    // How wide `line` is drawn: its pieces, their spacing and its indent.
    [[nodiscard]] double DrawnWidth(const TextLine& line) const;

private:
    struct Glyph {
        char32_t c;
        bool bold;
        double width;
    };

    [[nodiscard]] double Width(char32_t c, bool bold) const;
    // The glyphs [first, end) as a line, justified to `widthMm` when `justify`.
    [[nodiscard]] TextLine MakeLine(const std::vector<Glyph>& glyphs, size_t first, size_t end,
                                    double indentMm, double widthMm, bool justify) const;

    TextMeasure m_measure;
    double m_sizePt;
    mutable QHash<char32_t, double> m_widths[2];
};
