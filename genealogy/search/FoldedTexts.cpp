/*
 * Joins the folded texts into one string, searches that, and maps each match back to its text by a
 * binary search over the start positions, which Append leaves in ascending order.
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
    m_joined.append(SearchFold::Of(text)).append(kEndOfText);
}

std::vector<FoldedTexts::Hit> FoldedTexts::Find(const QString& foldedQuery) const {
    std::vector<Hit> hits;
    if (foldedQuery.isEmpty() || foldedQuery.contains(kEndOfText))
        return hits;
    const QStringMatcher matcher(foldedQuery);
    qsizetype from = 0;
    while ((from = matcher.indexIn(m_joined, from)) >= 0) {
        // With starts 0, 4 and 9, a match at 5 finds 9 as the next start, so it lies in text 1 at
        // offset 1.
        const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), from);
        const qsizetype text = (next - m_starts.begin()) - 1;
        hits.push_back({text, from - m_starts[size_t(text)]});
        // One hit a text: go on from the next one.
        from = next == m_starts.end() ? m_joined.size() : *next;
    }
    return hits;
}
