#include "LevelLines.h"

#include "CodePage.h"
#include "TreeItemList.h"
#include "WritableList.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

qsizetype FindSeparator(const CodePageText& text, char separator, qsizetype from) {
    return codepage::FindMark(text, std::string_view(&separator, 1), from);
}

// The cap comes before the narrowing to int, and its result of kMaxGenerations + 1 is one that
// IsLevelStep refuses.
int CappedLevel(qsizetype separators) {
    return static_cast<int>(std::min<qsizetype>(separators, kMaxGenerations) + 1);
}

constexpr char kQuote = '"';

// The byte search first: a name without the byte anywhere, nearly every
// name, needs no walk over its characters.
bool HoldsSeparator(const CodePageText& text, char separator) {
    return separator != kQuote && text.contains(separator) &&
           FindSeparator(text, separator, 0) >= 0;
}

struct QuotedField {
    CodePageText text; // without its quotes
    qsizetype end = 0; // just after the closing quote
};

// The field in quotes that starts at `start`, when it closes before a
// separator or the line's end and holds the separator.  A quote is one
// byte that no code-page character holds, so the bytes between are copied
// as they come.
std::optional<QuotedField> QuotedFieldAt(const CodePageText& line, char separator,
                                         qsizetype start) {
    if (start >= line.size() || line[start] != kQuote)
        return std::nullopt;
    QuotedField field;
    for (qsizetype pos = start + 1; pos < line.size(); ++pos) {
        if (line[pos] != kQuote) {
            field.text.append(line[pos]);
        } else if (pos + 1 < line.size() && line[pos + 1] == kQuote) {
            field.text.append(kQuote);
            ++pos;
        } else {
            field.end = pos + 1;
            const bool closesField =
                field.end == line.size() || FindSeparator(line, separator, field.end) == field.end;
            if (!closesField || !HoldsSeparator(field.text, separator))
                return std::nullopt;
            return field;
        }
    }
    return std::nullopt;
}

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Why a line cannot follow one at `previousLevel`, `badLevel` for a level
// that does not step; ok() when it can.
TreeFileStatus LineFit(int previousLevel, const LevelLine& line, TREE_TYPE_ERROR badLevel) {
    if (line.name.size() > kMaxNameBytes)
        return TreeFileStatus::Failure(TTE_NAME_TOO_LONG);
    if (!IsLevelStep(previousLevel, line.level))
        return TreeFileStatus::Failure(badLevel);
    return TreeFileStatus::Ok();
}

} // namespace

bool TextLineReader::Next(CodePageText& line) {
    const qsizetype size = m_text.size();
    while (m_pos < size && IsLineEnd(m_text[m_pos]))
        ++m_pos;
    if (m_pos >= size)
        return false;
    qsizetype end = m_pos;
    while (end < size && !IsLineEnd(m_text[end]))
        ++end;
    line = m_text.mid(m_pos, end - m_pos);
    m_pos = end;
    return true;
}

int CountLevel(const CodePageText& text, char separator) {
    qsizetype separators = 0;
    // A separator in the last byte ends the count: in "1.2." the second dot has nothing after it,
    // so the level is 2.
    for (qsizetype pos = FindSeparator(text, separator, 0); pos >= 0 && pos + 1 < text.size();
         pos = FindSeparator(text, separator, pos + 1))
        ++separators;
    return CappedLevel(separators);
}

int CountLeadingLevel(const CodePageText& line, char separator) {
    qsizetype separators = 0;
    // The search may find a separator further on; only one exactly at this position continues the
    // leading run.
    while (separators < line.size() && FindSeparator(line, separator, separators) == separators)
        ++separators;
    return CappedLevel(separators);
}

CodePageText LastNonEmptyField(const CodePageText& line, char separator) {
    // The last plain field is cut out once, at the end, as most lines hold
    // one name among empty fields.
    std::optional<QuotedField> lastQuoted;
    qsizetype lastStart = 0;
    qsizetype lastEnd = 0;
    for (qsizetype start = 0; start <= line.size();) {
        if (std::optional<QuotedField> quoted = QuotedFieldAt(line, separator, start)) {
            start = quoted->end + 1;
            lastQuoted = std::move(quoted);
            continue;
        }
        qsizetype end = FindSeparator(line, separator, start);
        if (end < 0)
            end = line.size();
        if (end > start) {
            lastQuoted.reset();
            lastStart = start;
            lastEnd = end;
        }
        start = end + 1;
    }
    return lastQuoted ? std::move(lastQuoted->text) : line.mid(lastStart, lastEnd - lastStart);
}

CodePageText AsField(const CodePageText& name, char separator) {
    if (!HoldsSeparator(name, separator))
        return name;
    CodePageText field = name;
    field.replace(kQuote, QByteArrayView("\"\""));
    return kQuote + field + kQuote;
}

bool IsLevelStep(int previous, int level) {
    return level >= 1 && level <= previous + 1 && level <= kMaxGenerations;
}

TreeFileStatus LevelLineCollector::Add(int level, CodePageText name) {
    LevelLine line{level, std::move(name)};
    if (TreeFileStatus status = LineFit(m_previousLevel, line, m_badLine); !status.ok())
        return status;
    if (m_lines.size() >= static_cast<size_t>(kMaxTreeNodes))
        return TreeFileStatus::Failure(TTE_TOO_MANY_NODES);
    m_previousLevel = level;
    m_lines.push_back(std::move(line));
    return TreeFileStatus::Ok();
}

TreeFileStatus BuildFromLevels(const std::vector<LevelLine>& lines, TreeItemList& list) {
    list.Clear();
    if (lines.empty())
        return TreeFileStatus::Failure(TTE_EMPTY);
    if (lines.size() > static_cast<size_t>(kMaxTreeNodes))
        return TreeFileStatus::Failure(TTE_TOO_MANY_NODES);
    const int n = static_cast<int>(lines.size());
    if (!list.Allocate(n))
        return TreeFileStatus::Failure(TTE_NO_MEMORY);
    // openParents[L] is the entry that takes the next node of level L + 1;
    // entry 0, the sentinel, takes the top-level nodes.
    std::vector<int> openParents{0};
    for (int i = 0; i < n; ++i) {
        const LevelLine& line = lines[static_cast<size_t>(i)];
        if (TreeFileStatus status =
                LineFit(static_cast<int>(openParents.size()) - 1, line, TTE_BAD_LEVEL);
            !status.ok()) {
            list.Clear();
            return status;
        }
        openParents.resize(static_cast<size_t>(line.level));
        ++list.entries[static_cast<size_t>(openParents.back())].childCount;
        openParents.push_back(i + 1);
        list.entries[static_cast<size_t>(i) + 1].text = line.name;
    }
    list.count = static_cast<quint16>(n);
    return TreeFileStatus::Ok();
}
