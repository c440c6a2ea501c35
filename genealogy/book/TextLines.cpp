/*
 * Breaks text greedily: characters join the current line until the next one would pass the width,
 * and then the line is flushed. Break walks the pieces by code point, Width supplies cached
 * widths, and Append joins neighbours of equal weight back into pieces.
 */
#include "TextLines.h"

#include <QList>
#include <QStringView>

namespace {

struct Glyph {
    char32_t c;
    bool bold;
};

bool IsClosingMark(char32_t c) {
    static const std::u32string kMarks = U"，。、；：？！）》」』”’〉】…,.;:?!)";
    return kMarks.find(c) != std::u32string::npos;
}

void Append(TextLine& line, const Glyph& glyph) {
    const QString text = QString::fromUcs4(&glyph.c, 1);
    if (!line.pieces.empty() && line.pieces.back().bold == glyph.bold)
        line.pieces.back().text += text;
    else
        line.pieces.push_back({text, glyph.bold});
}

} // namespace

TextLines::TextLines(TextMeasure measure, double sizePt)
    : m_measure(std::move(measure)), m_sizePt(sizePt) {}

double TextLines::Width(char32_t c, bool bold) const {
    // Each weight has its own cache. It holds widths at 1 pt, so the measure must grow in
    // proportion to the size.
    QHash<char32_t, double>& cache = m_widths[bold ? 1 : 0];
    auto found = cache.constFind(c);
    if (found == cache.constEnd())
        found = cache.insert(c, m_measure(QString::fromUcs4(&c, 1), 1, bold));
    return *found * m_sizePt;
}

std::vector<TextLine> TextLines::Break(const std::vector<TextPiece>& pieces, double widthMm,
                                       double indentMm) const {
    std::vector<TextLine> lines;
    std::vector<Glyph> current;
    double used = 0;
    double indent = indentMm;
    // Ends a line after `count` characters. The rest stay in `current` for the next line, so
    // `used` is summed anew from them.
    auto flush = [&](size_t count) {
        TextLine line;
        line.indentMm = indent;
        for (size_t i = 0; i < count; ++i)
            Append(line, current[i]);
        lines.push_back(std::move(line));
        current.erase(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(count));
        indent = 0;
        used = 0;
        for (const Glyph& g : current)
            used += Width(g.c, g.bold);
    };
    for (const TextPiece& piece : pieces) {
        for (char32_t c : QStringView(piece.text).toUcs4()) {
            if (c == U'\n') {
                flush(current.size());
                // flush has just cleared the indent. Two "\n" in a row also flush an empty line.
                indent = indentMm;
                continue;
            }
            const double width = Width(c, piece.bold);
            // The tolerance keeps rounding in the sum from breaking a line that fits exactly.
            if (!current.empty() && indent + used + width > widthMm + 1e-9) {
                // A closing mark takes the last character with it to the next line.
                const bool carry = IsClosingMark(c) && current.size() > 1;
                // With a width of 10, an indent of 2 and characters of 2 each, four fit. If the
                // fifth is "，", three are flushed and the fourth opens the next line before the
                // mark.
                flush(carry ? current.size() - 1 : current.size());
            }
            current.push_back({c, piece.bold});
            used += width;
        }
    }
    if (!current.empty())
        flush(current.size());
    return lines;
}
