#pragma once

#include "GedcomProblem.h"

#include <QString>
#include <QStringView>

#include <vector>

// The lines of a GEDCOM text as a tree of records.  Views point into the
// text the lines were parsed from, which must outlive them.
struct GedcomLine {
    int number = 0; // in the file, from 1
    int level = 0;
    QStringView xref; // without its "@"s; empty when the line names no record
    QStringView tag;
    QStringView value; // as it stands on the line; see GedcomLines::Value
    int firstChild = -1;
    int nextSibling = -1;

    // The record the value points to ("@I1@" gives "I1"); empty when the
    // value is no pointer.
    [[nodiscard]] QStringView Pointer() const;
};

// Caps far above any real file, so that a hostile one is refused before
// it costs memory beyond its own text: the characters of a line (its end
// not counted), of a text (a value with its CONC and CONT lines joined,
// one more for each CONT) and of a record (the lines from its level-0 line
// to the next).
inline constexpr qsizetype kMaxGedcomLineChars = qsizetype{1} << 20;
inline constexpr qsizetype kMaxGedcomTextChars = qsizetype{16} << 20;
inline constexpr qsizetype kMaxGedcomRecordChars = qsizetype{32} << 20;

class GedcomLines {
public:
    // Checks `text` (any of CR, LF or CRLF ends; blank lines and blanks
    // before the level allowed).  The first record must be HEAD, the last
    // TRLR; lines after TRLR are not read.  A line that jumps levels is
    // skipped (see SkippedLines).  A line, a text or a record past
    // its cap gives Oversized on the line that passed it.  Only where each
    // record starts is kept: a file of millions of lines is read a record
    // at a time (Load).  On failure no record is kept.
    [[nodiscard]] GedcomProblem Parse(const QString& text);

    // The number of records, and the first line of each, which has no children.
    [[nodiscard]] int RecordCount() const { return static_cast<int>(m_records.size()); }
    [[nodiscard]] const GedcomLine& RecordHead(int record) const {
        return m_records[static_cast<size_t>(record)].head;
    }
    // Reads the lines of `record`, in place of the record read before; the
    // index of its first line, the level-0 one.  The indices of lines below
    // are those of that record until the next Load.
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
        GedcomLine head;
    };

    // The lines of the text from `from` to `to`, the first of them line
    // `number` + 1: checked, and kept in m_lines for `keepLines`, else
    // only the records' first lines in m_records.
    GedcomProblem Read(qsizetype from, qsizetype to, int number, bool keepLines);

    QStringView m_text;
    std::vector<GedcomLine> m_lines; // of the record loaded last
    std::vector<Record> m_records;
    int m_skippedLines = 0;
};
