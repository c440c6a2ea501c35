/*
 * Folds text through a table with one entry for each UTF-16 unit, built at the first call and
 * shared by the later ones. The copying form hands its copy to the in-place one, which replaces
 * unit by unit.
 */
#include "SearchFold.h"

#include "SimplifiedChinese.h"

#include <algorithm>
#include <array>

namespace {

using FoldTable = std::array<char16_t, 0x10000>;

FoldTable MakeTable() {
    FoldTable table;
    // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the
    // loop.
    for (char32_t c = 0; c < table.size(); ++c) {
        const QChar folded = SimplifiedChinese::OfCharacter(QChar(char16_t(c))).toCaseFolded();
        table[c] = folded.isSurrogate() ? char16_t(c) : folded.unicode();
    }
    // Runs after the loop so that it overrides its entries: U+FF21 less 0xFEE0 is U+0041, folded
    // to "a".
    for (char16_t c = u'\uFF01'; c <= u'\uFF5E'; ++c) // full-width ! .. ~
        table[c] = QChar(char16_t(c - 0xFEE0)).toCaseFolded().unicode();
    table[u'\u3000'] = u' '; // the ideographic space
    for (char16_t blank : {u'\n', u'\r', u'\t', u'\v', u'\f'})
        table[blank] = u' ';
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

void SearchFold::Apply(QString& text, qsizetype from) {
    const FoldTable& table = Table();
    QChar* const end = text.data() + text.size();
    // A `from` past the end is cut to the size, so nothing is touched.
    for (QChar* c = text.data() + std::min(from, text.size()); c < end; ++c)
        *c = QChar(table[c->unicode()]);
}
