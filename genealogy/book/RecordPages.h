#pragma once

#include "BookPage.h"

#include <QString>
#include <QtGlobal>

#include <unordered_map>
#include <vector>

// Where the record printed each person: the pages of his paragraphs, as a
// record's pages say through their paragraph boxes.  A chart printed in
// the same volume names them.
class RecordPages {
public:
    // Notes the paragraphs of `page`, a page of the record.
    void Add(const BookPage& page);

    // Pages first..last, both included.
    struct Run {
        int first = 0;
        int last = 0;
    };

    // The record pages of the persons standing on `chartPage` (their
    // continuations at the top of a chart aside), in runs of consecutive
    // pages; none when none of them is in the record.
    [[nodiscard]] std::vector<Run> RunsFor(const BookPage& chartPage) const;

    // "世系录见第12至14、20页".
    [[nodiscard]] static QString Note(const std::vector<Run>& runs);

private:
    std::unordered_map<qint32, Run> m_pages; // by person id
};
