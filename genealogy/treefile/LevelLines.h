#pragma once

#include "CodePage.h"
#include "TreeFileError.h"

#include <QByteArray>

#include <vector>

class TreeItemList;

// The line machinery the text formats share.  All texts are code-page
// bytes; separators are single bytes and are only recognised where a
// character starts, so the second byte of a character such as 東 (96 7C)
// is never taken for "|".

// One parsed line: its level (1 = top level) and the bare name.
struct LevelLine {
    int level = 0;
    CodePageText name;
};

// The lines of a text, split at line feeds and carriage returns alike, so
// LF, CRLF and lone CR ends all read the same; empty lines are skipped.
class TextLineReader {
public:
    explicit TextLineReader(const CodePageText& text) : m_text(text) {}
    explicit TextLineReader(CodePageText&&) = delete; // the text must outlive the reader

    // The next non-empty line, without its end; false after the last.
    [[nodiscard]] bool Next(CodePageText& line);

private:
    const CodePageText& m_text;
    qsizetype m_pos = 0;
};

// 1 + the number of `separator` characters in `text` that are followed by
// another byte: with '.', "1.2.3" is 3, "1." is 1 and "7" is 1.  Counts past
// kMaxGenerations are given as kMaxGenerations + 1.
[[nodiscard]] int CountLevel(const CodePageText& text, char separator);

// 1 + the number of `separator` characters at the start of `line`, given
// as kMaxGenerations + 1 when it is larger.
[[nodiscard]] int CountLeadingLevel(const CodePageText& line, char separator);

// The last non-empty field of `line` split at `separator` characters;
// empty when every field is.  A field in double quotes that holds the
// separator is one field, read without its quotes and with doubled quotes
// inside as one, as AsField writes it.  A field in quotes without the
// separator stands as it is: earlier writers put such names so.
[[nodiscard]] CodePageText LastNonEmptyField(const CodePageText& line, char separator);

// `name` as a field of a line split at `separator`: in double quotes, its
// own quotes doubled, when it holds the separator, so LastNonEmptyField
// reads it whole; as it is otherwise, so every other name is written as
// before.  A '"' separator leaves every name as it is.
[[nodiscard]] CodePageText AsField(const CodePageText& name, char separator);

// True when a line at `level` may follow a line at `previous` (0 before the
// first line): at least 1, at most one deeper, and at most kMaxGenerations.
[[nodiscard]] bool IsLevelStep(int previous, int level);

// Gathers the lines of one read, checking each as it comes, so a bad input
// is refused before a list is built.
class LevelLineCollector {
public:
    // `badLine` is the error a line that does not fit raises.
    explicit LevelLineCollector(TREE_TYPE_ERROR badLine) : m_badLine(badLine) {}

    // Adds a line.  Fails with `badLine` when the level is no IsLevelStep
    // from the line before, with TTE_NAME_TOO_LONG when the name is longer
    // than an entry can hold (kMaxNameBytes), and with TTE_TOO_MANY_NODES
    // at line kMaxTreeNodes + 1.
    TreeFileStatus Add(int level, CodePageText name);

    [[nodiscard]] bool IsEmpty() const { return m_lines.empty(); }
    [[nodiscard]] const std::vector<LevelLine>& Lines() const { return m_lines; }

private:
    TREE_TYPE_ERROR m_badLine;
    int m_previousLevel = 0;
    std::vector<LevelLine> m_lines;
};

// Builds `list` from lines in pre-order: each line's node becomes a child of
// the nearest line before it that is one level higher.  Failures, with the
// list cleared: TTE_EMPTY for no lines, TTE_TOO_MANY_NODES for more than
// kMaxTreeNodes, TTE_BAD_LEVEL or TTE_NAME_TOO_LONG for a line that
// LevelLineCollector::Add would refuse so, TTE_NO_MEMORY.  Entries get person id 0 and the fresh
// state.
TreeFileStatus BuildFromLevels(const std::vector<LevelLine>& lines, TreeItemList& list);
