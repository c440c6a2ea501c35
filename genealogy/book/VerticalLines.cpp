/*
 * Breaks paragraphs into vertical columns by giving TextLines a measure of lengths down the column
 * in place of widths across a line. Each line that comes back is cut into upright and turned
 * units, stacked from the line's indent with its justifying spacing added.
 */
#include "VerticalLines.h"

#include "VerticalText.h"

#include <QStringView>

namespace {

// How far `text` reaches down a column: an em for each character that
// stands upright, its width for each that is turned.
TextMeasure DownTheColumn(const TextMeasure& measure) {
    return [measure](const QString& text, double sizePt, bool bold) {
        double length = 0;
        for (const char32_t c : QStringView(text).toUcs4()) {
            // A character with a vertical form of its own stands upright even when it is not wide,
            // so it counts an em too.
            if (IsWideCharacter(c) || VerticalForm(c) != c)
                length += sizePt * kMmPerPoint;
            else
                length += measure(QString::fromUcs4(&c, 1), sizePt, bold);
        }
        return length;
    };
}

} // namespace

VerticalLines::VerticalLines(const TextMeasure& measure, double sizePt)
    : m_measure(measure), m_sizePt(sizePt), m_lines(DownTheColumn(measure), sizePt) {}

std::vector<VerticalColumn> VerticalLines::Break(const std::vector<TextPiece>& pieces,
                                                 double heightMm, double indentMm) const {
    const double em = m_sizePt * kMmPerPoint;
    std::vector<VerticalColumn> columns;
    for (const TextLine& line : m_lines.Break(pieces, heightMm, indentMm)) {
        VerticalColumn column;
        double top = line.indentMm;
        for (const TextPiece& piece : line.pieces) {
            for (VerticalUnit& unit : VerticalUnits(piece.text)) {
                const auto characters = static_cast<double>(TextLines::CharacterCount(unit.text));
                // At 10.5 points an em is about 3.70 mm, so with 0.1 mm of spacing an upright
                // character takes 3.80 mm, and a turned run of four digits its measured width plus
                // 0.4 mm.
                const double length =
                    (unit.turned ? m_measure(unit.text, m_sizePt, piece.bold) : em) +
                    line.spacingMm * characters;
                // The length is worked out before this, since the text is moved into the cell
                // here.
                column.cells.push_back({std::move(unit.text), piece.bold, unit.turned, top, length,
                                        unit.turned ? line.spacingMm : 0});
                top += length;
            }
        }
        columns.push_back(std::move(column));
    }
    return columns;
}
