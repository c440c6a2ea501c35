#pragma once

#include "GedcomProblem.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

// One line of GEDCOM, with views of its parts into the text it was read
// from, which must outlive it.
template <typename View> struct BasicGedcomLine {
    int number = 0; // in the file, from 1
    int level = 0;
    View xref; // without its "@"s; empty when the line names no record
    View tag;
    View value; // as it stands on the line; see GedcomLines::Value
    int firstChild = -1;
    int nextSibling = -1;

    // The record the value points to ("@I1@" gives "I1"); empty when the
    // value is no pointer.
    [[nodiscard]] View Pointer() const {
        if (value.size() < 3 || value.front() != u'@' || value.back() != u'@' || value[1] == u'@' ||
            value[1] == u'#')
            return {};
        return value.sliced(1, value.size() - 2);
    }
};

using GedcomLine = BasicGedcomLine<QStringView>;

// Caps far above any real file, so that a hostile one is refused before
// it costs memory beyond its own text, counted in the file's UTF-8 bytes
// (characters, for the ASCII of a hostile file): a line (its end not
// counted), a text (a value with its CONC and CONT lines joined, one more
// for each CONT) and a record (the lines from its level-0 line to the next).
inline constexpr qsizetype kMaxGedcomLineChars = qsizetype{1} << 20;
inline constexpr qsizetype kMaxGedcomTextChars = qsizetype{16} << 20;
inline constexpr qsizetype kMaxGedcomRecordChars = qsizetype{32} << 20;

// The lines of a GEDCOM text as a tree of records, read a record at a time.
class GedcomLines {
public:
    // Checks the UTF-8 `text` (any of CR, LF or CRLF ends; blank lines and
    // blanks before the level allowed), which must outlive the lines.  The
    // first record must be HEAD, the last TRLR; lines after TRLR are not
    // read.  A line that jumps levels is skipped (see SkippedLines).  A
    // line, a text or a record past its cap (in bytes) gives Oversized on
    // the line that passed it.  Only where each record starts is kept: a
    // file of millions of lines is read a record at a time (Load).  On
    // failure no record is kept.
    [[nodiscard]] GedcomProblem Parse(QByteArrayView text);

    [[nodiscard]] int RecordCount() const { return static_cast<int>(m_records.size()); }
    // Reads the lines of `record`, in place of the record read before; the
    // index of its first line, the level-0 one.  The indices of lines
    // below it are those of that record until the next Load.
    int Load(int record);

    [[nodiscard]] const GedcomLine& operator[](int index) const {
        return m_lines[static_cast<size_t>(index)];
    }

    // The value of line `index` with its CONC and CONT lines joined (CONT
    // as a line break) and "@@" read as "@".
    [[nodiscard]] QString Value(int index) const;
    // Lines left out as they stood more than one level below the line
    // before them, counted with the lines below them.
    [[nodiscard]] int SkippedLines() const { return m_skippedLines; }
    // The first child of `index` with `tag`, -1 when there is none.
    [[nodiscard]] int Child(int index, QStringView tag) const;

private:
    struct Record {
        qsizetype start; // in the text
        int number;      // of its first line
    };

    // The lines of `text` from `from` to `to`, the first of them line
    // `number` + 1, checked: of the UTF-8 text of the file, the records
    // kept in m_records; of the text of one record, its lines in m_lines.
    template <typename View>
    GedcomProblem Read(View text, qsizetype from, qsizetype to, int number);

    QByteArrayView m_text;
    std::vector<Record> m_records;
    QString m_recordText;            // of the record loaded last
    std::vector<GedcomLine> m_lines; // of that record
    int m_skippedLines = 0;
};
