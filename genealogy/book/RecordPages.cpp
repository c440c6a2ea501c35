/*
 * Remembers on which record pages each person's paragraphs stand and turns the persons on a chart
 * page into a short note of pages. Add has to see the record pages before RunsFor is asked about a
 * chart.
 */
#include "RecordPages.h"

#include <QStringList>

#include <algorithm>
#include <set>

void RecordPages::Add(const BookPage& page) {
    for (const BookBox& box : page.boxes) {
        if (box.kind != BookBoxKind::Paragraph)
            continue;
        // The 0 in `last` is raised at once by the max below. Pages 12 and 13 with the same person
        // give the run 12 to 13.
        const auto [at, added] = m_pages.try_emplace(box.personId, Run{page.pageNumber, 0});
        at->second.first = std::min(at->second.first, page.pageNumber);
        at->second.last = std::max(at->second.last, page.pageNumber);
    }
}

std::vector<RecordPages::Run> RecordPages::RunsFor(const BookPage& chartPage) const {
    // The set sorts the pages and drops repeats, which the joining below relies on: 12, 13, 14, 20
    // become 12 to 14 and 20.
    std::set<int> pages;
    for (const BookBox& box : chartPage.boxes) {
        if (box.kind != BookBoxKind::Member)
            continue;
        const auto found = m_pages.find(box.personId);
        if (found == m_pages.end())
            continue;
        for (int p = found->second.first; p <= found->second.last; ++p)
            pages.insert(p);
    }
    std::vector<Run> runs;
    for (int p : pages) {
        if (!runs.empty() && runs.back().last + 1 == p)
            runs.back().last = p;
        else
            runs.push_back({p, p});
    }
    return runs;
}

QString RecordPages::Note(const std::vector<Run>& runs) {
    QStringList pages;
    for (const Run& run : runs)
        pages << (run.last == run.first ? QString::number(run.first)
                                        : QStringLiteral("%1至%2").arg(run.first).arg(run.last));
    return QStringLiteral("世系录见第%1页").arg(pages.join(u'、'));
}
