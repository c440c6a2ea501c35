#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// Many texts folded for searching (SearchFold) and kept end to end, so that
// one pass over them finds every text holding a query, and kept as written
// beside them.  The texts are numbered in the order they were added.
class FoldedTexts {
public:
    // Where a query was first found in one text.
    struct Hit {
        qsizetype text;   // the number of the text
        qsizetype offset; // in the text, the same in the folded and the original one
    };

    // Adds `text` folded as the text numbered Count().
    void Append(QStringView text);
    [[nodiscard]] qsizetype Count() const { return qsizetype(m_starts.size()); }
    // The text numbered `text` as it was added; empty outside the texts.
    [[nodiscard]] QStringView Text(qsizetype text) const;

    // The texts holding `foldedQuery`, each once, in their order, with the
    // first place in each.  The query must come folded; none for an empty
    // one.
    [[nodiscard]] std::vector<Hit> Find(const QString& foldedQuery) const;

private:
    // The folded texts, each followed by a line break, which no folded
    // text or query holds: a hit never spans two texts.
    QString m_joined;
    // The texts as added, joined the same way: the fold keeps lengths, so
    // a text starts at the same place in both.
    QString m_written;
    std::vector<qsizetype> m_starts; // of each text in m_joined and m_written
};
