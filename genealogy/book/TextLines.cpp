/*
 * Breaks text into lines of a given width under the rules of Chinese typesetting. Break turns the
 * pieces into glyphs with known widths, picks the end of each line, and has MakeLine join the
 * glyphs into pieces again and work out the spacing. Widths come from a cache that const calls
 * fill, so one object must not be used from several threads at once.
 */
#include "TextLines.h"

#include <QList>
#include <QStringView>

#include <cmath>
#include <string_view>

namespace {

bool IsIn(std::u32string_view marks, char32_t c) {
    return marks.find(c) != std::u32string_view::npos;
}

bool IsClosingMark(char32_t c) {
    return IsIn(U"，。、；：？！）》」』”’〉】〕…—,.;:?!)]}", c);
}

bool IsOpeningMark(char32_t c) {
    return IsIn(U"（《「『“‘〈【〔([{", c);
}

bool IsDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

// Digits count as Latin, so "A12" stays together as one word.
bool IsLatin(char32_t c) {
    return IsDigit(c) || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// The units a number is counted in where the record writes one.
bool IsUnit(char32_t c) {
    return IsIn(U"年月日时岁号世代", c);
}

// Calls `f` with each character of `text`, a pair of surrogates as one.
template <typename F> void ForEachCharacter(const QString& text, F f) {
    // A surrogate without its partner is passed on as it is, and AppendCharacter writes it back
    // unchanged.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            f(QChar::surrogateToUcs4(unit, text[++i]));
        else
            f(static_cast<char32_t>(unit.unicode()));
    }
}

// The reverse of ForEachCharacter: U+20BB7 is written as the pair D842 DFB7.
void AppendCharacter(QString& text, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    } else {
        text += QChar(static_cast<char16_t>(c));
    }
}

} // namespace

qsizetype TextLines::CharacterCount(const QString& text) {
    qsizetype count = 0;
    ForEachCharacter(text, [&count](char32_t) { ++count; });
    return count;
}

TextLines::TextLines(TextMeasure measure, double sizePt)
    : m_measure(std::move(measure)), m_sizePt(sizePt) {}

double TextLines::Width(char32_t c, bool bold) const {
    // One table for each weight, as a character may be wider in bold.
    QHash<char32_t, double>& cache = m_widths[bold ? 1 : 0];
    auto found = cache.constFind(c);
    if (found == cache.constEnd())
        found = cache.insert(c, m_measure(QString::fromUcs4(&c, 1), 1, bold));
    return *found * m_sizePt;
}

double TextLines::Width(const TextPiece& piece) const {
    double width = 0;
    ForEachCharacter(piece.text, [&](char32_t c) { width += Width(c, piece.bold); });
    return width;
}

double TextLines::DrawnWidth(const TextLine& line) const {
    double width = line.indentMm;
    qsizetype glyphs = 0;
    for (const TextPiece& piece : line.pieces) {
        width += Width(piece);
        glyphs += CharacterCount(piece.text);
    }
    // Spacing lies between glyphs: three glyphs of 4 mm with 0.5 mm spacing take 12 + 2 × 0.5 = 13
    // mm.
    return glyphs > 1 ? width + static_cast<double>(glyphs - 1) * line.spacingMm : width;
}

TextLine TextLines::MakeLine(const std::vector<Glyph>& glyphs, size_t first, size_t end,
                             double indentMm, double widthMm, bool justify) const {
    TextLine line;
    line.indentMm = indentMm;
    for (size_t i = first; i < end; ++i) {
        if (line.pieces.empty() || line.pieces.back().bold != glyphs[i].bold)
            line.pieces.push_back({{}, glyphs[i].bold});
        AppendCharacter(line.pieces.back().text, glyphs[i].c);
    }
    // A line that fills its width but for rounding needs no spacing.
    constexpr double kFullMm = 1e-6;
    // Measured while spacingMm is still 0, so this is the room left by the bare glyphs. With 3 mm
    // left and 31 glyphs, each of the 30 gaps gets 0.1 mm; an overfull line has negative room and
    // is drawn closer.
    const double room = widthMm - DrawnWidth(line);
    if (justify && end - first > 1 && std::abs(room) > kFullMm)
        line.spacingMm = room / static_cast<double>(end - first - 1);
    return line;
}

std::vector<TextLine> TextLines::Break(const std::vector<TextPiece>& pieces, double widthMm,
                                       double indentMm) const {
    // Paragraphs one after the other, as the "\n"s part them.
    std::vector<std::vector<Glyph>> paragraphs(1);
    // An empty paragraph, as between two "\n"s, yields no line at all.
    for (const TextPiece& piece : pieces)
        ForEachCharacter(piece.text, [&](char32_t c) {
            if (c == U'\n')
                paragraphs.emplace_back();
            else
                paragraphs.back().push_back({c, piece.bold, Width(c, piece.bold)});
        });
    std::vector<TextLine> lines;
    for (const std::vector<Glyph>& glyphs : paragraphs) {
        // Whether a line may end after glyph k - 1 and the next start with k.
        auto breakable = [&glyphs](size_t k) {
            // Needs 1 <= k < glyphs.size(). In "公元1916年" every inner place is refused: the last
            // two rules hold "公元" to the number, the Latin rule holds the digits and the unit rule
            // holds "年". "公元" without a digit after it may be parted.
            const char32_t before = glyphs[k - 1].c;
            const char32_t after = glyphs[k].c;
            if (IsClosingMark(after) || IsOpeningMark(before))
                return false;
            if (IsLatin(before) && IsLatin(after))
                return false;
            if (IsDigit(before) && IsUnit(after))
                return false;
            // "公元" keeps its number.
            if (IsDigit(after) && before == U'元' && k >= 2 && glyphs[k - 2].c == U'公')
                return false;
            return !(before == U'公' && after == U'元' && k + 1 < glyphs.size() &&
                     IsDigit(glyphs[k + 1].c));
        };
        double indent = indentMm;
        for (size_t start = 0; start < glyphs.size();) {
            size_t end = start;
            double used = indent;
            // The first glyph is taken even when it is wider than the line, so each round moves
            // `start` forward. The 1e-9 lets a line of exactly full width pass despite rounding.
            while (end < glyphs.size() &&
                   (end == start || used + glyphs[end].width <= widthMm + 1e-9))
                used += glyphs[end++].width;
            if (end < glyphs.size()) {
                // Back to the last place a line may end.  With none, what
                // cannot be broken is squeezed in when it overruns by no
                // more than an em, and cut where it must be otherwise.
                size_t at = end;
                // If 38 characters fit and the 39th is "，", the break moves back to 37 and the
                // 38th goes down with the comma.
                while (at > start + 1 && !breakable(at))
                    --at;
                size_t after = end;
                double overrun = used;
                // Looks ahead for the end of the unbreakable stretch and adds up how wide the line
                // would be with all of it.
                while (after < glyphs.size() && !breakable(after))
                    overrun += glyphs[after++].width;
                if (breakable(at))
                    end = at;
                else if (overrun <= widthMm + m_sizePt * kMmPerPoint)
                    end = after;
            }
            // The last line of a paragraph keeps its natural spacing.
            lines.push_back(MakeLine(glyphs, start, end, indent, widthMm, end < glyphs.size()));
            start = end;
            // Only the first line of each paragraph is indented.
            indent = 0;
        }
    }
    return lines;
}
