/*
 * Keeps a folded and an unfolded copy of many texts with one shared list of starts, so a place
 * found in the folded copy can be shown from the other. Append must therefore lengthen both by the
 * same amount.
 */
#include "FoldedTexts.h"

#include "SearchFold.h"

#include <QStringMatcher>

#include <algorithm>

namespace {
constexpr QChar kEndOfText = QLatin1Char('\n');
}

void FoldedTexts::Append(QStringView text) {
    m_starts.push_back(m_joined.size());
    const qsizetype start = m_joined.size();
    m_written.append(text).append(kEndOfText);
    m_joined.append(text);
    SearchFold::Apply(m_joined, start);
    m_joined.append(kEndOfText);
}

QStringView FoldedTexts::Text(qsizetype text) const {
    if (text < 0 || text >= Count())
        return {};
    const qsizetype start = m_starts[size_t(text)];
    // Each text ends at its line break.
    const qsizetype end =
        text + 1 < Count() ? m_starts[size_t(text + 1)] - 1 : m_written.size() - 1;
    return QStringView(m_written).mid(start, end - start);
}

std::vector<FoldedTexts::Hit> FoldedTexts::Find(const QString& foldedQuery) const {
    std::vector<Hit> hits;
    if (foldedQuery.isEmpty() || foldedQuery.contains(kEndOfText))
        return hits;
    const QStringMatcher matcher(foldedQuery);
    qsizetype from = 0;
    while ((from = matcher.indexIn(m_joined, from)) >= 0) {
        // The first start beyond the hit belongs to the next text. With "ab" and "cab" joined, the
        // starts are 0 and 3; "ab" is found at 0, the search resumes at 3, and the hit at 4 is
        // text 1, offset 1.
        const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), from);
        const qsizetype text = (next - m_starts.begin()) - 1;
        hits.push_back({text, from - m_starts[size_t(text)]});
        // One hit a text: go on from the next one.
        from = next == m_starts.end() ? m_joined.size() : *next;
    }
    return hits;
}
