#include "SearchFold.h"

#include "SimplifiedChinese.h"

#include <QStringList>

#include <array>

namespace {

// The ideographs a traditional character can be: the unified ideographs,
// extension A and the compatibility ideographs.  Characters outside the
// basic plane are left as they are.
constexpr std::pair<char16_t, char16_t> kIdeographRanges[] = {
    {u'\u3400', u'\u4DBF'},
    {u'\u4E00', u'\u9FFF'},
    {u'\uF900', u'\uFAFF'},
};

using FoldTable = std::array<char16_t, 0x10000>;

void FoldIdeographs(FoldTable& table) {
    // Every ideograph converted alone, in one call: a line each, so no two
    // of them make a phrase.
    QString all;
    for (const auto& [first, last] : kIdeographRanges) {
        for (char32_t c = first; c <= last; ++c)
            all.append(QChar(char16_t(c))).append(QLatin1Char('\n'));
    }
    const QStringList simplified = SimplifiedChinese::Of(all).split(QLatin1Char('\n'));
    qsizetype line = 0;
    for (const auto& [first, last] : kIdeographRanges) {
        for (char32_t c = first; c <= last; ++c, ++line) {
            // A character that becomes two, or one outside the basic plane,
            // keeps its own form: the fold must keep the length.
            const QString& one = simplified.value(line);
            if (one.size() == 1)
                table[c] = one.front().unicode();
        }
    }
}

FoldTable MakeTable() {
    FoldTable table;
    for (char32_t c = 0; c < table.size(); ++c) {
        const QChar folded = QChar(char16_t(c)).toCaseFolded();
        table[c] = folded.isSurrogate() ? char16_t(c) : folded.unicode();
    }
    for (char16_t c = u'\uFF01'; c <= u'\uFF5E'; ++c) // full-width ! .. ~
        table[c] = QChar(char16_t(c - 0xFEE0)).toCaseFolded().unicode();
    table[u'\u3000'] = u' '; // the ideographic space
    for (char16_t blank : {u'\n', u'\r', u'\t', u'\v', u'\f'})
        table[blank] = u' ';
    FoldIdeographs(table);
    return table;
}

const FoldTable& Table() {
    static const FoldTable table = MakeTable();
    return table;
}

} // namespace

QString SearchFold::Of(QStringView text) {
    QString folded = text.toString();
    Apply(folded);
    return folded;
}

void SearchFold::Apply(QString& text) {
    const FoldTable& table = Table();
    for (QChar& c : text)
        c = QChar(table[c.unicode()]);
}
