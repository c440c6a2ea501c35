/*
 * Splits GEDCOM text into lines and links them into trees, using one reading template for two
 * passes. Parse goes over the whole file as UTF-8 bytes, checks it and notes only where each level
 * 0 record starts. Load then decodes a single record and builds its lines, which Value and Child
 * walk by index. A Load needs a successful Parse before it, and it replaces the lines of the
 * previous Load, whose views point into the text it overwrites.
 */
#include "GedcomLines.h"

#include <type_traits>

namespace {

// The characters of a line, in UTF-8 bytes or in a QString.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool IsLineEnd(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiDigit(QChar c) {
    // The range test has to come before the cast, which keeps only the low byte: U+0131 would
    // otherwise become 0x31 and pass as the digit 1.
    return c.unicode() < 0x80 && IsAsciiDigit(static_cast<char>(c.unicode()));
}
bool Is(QByteArrayView text, const char* word) {
    return text == QByteArrayView(word);
}
bool Is(QStringView text, const char* word) {
    return text == QLatin1String(word);
}

constexpr int kMaxLevel = 99;

GedcomProblem BadLine(int number, const char* what) {
    return {GedcomProblemKind::BadLine, number, QString::fromUtf8(what)};
}

GedcomProblem Oversized(int number, const char* what, qsizetype cap) {
    return {GedcomProblemKind::Oversized, number,
            QStringLiteral("%1超过 %2 个字符").arg(QString::fromUtf8(what)).arg(cap)};
}

template <typename View> bool IsContinuation(View tag) {
    return Is(tag, "CONC") || Is(tag, "CONT");
}

// What a CONC or CONT line adds to the text it continues: a CONT a line break too.
template <typename View> qsizetype ContinuedChars(const BasicGedcomLine<View>& line) {
    return line.value.size() + (Is(line.tag, "CONT") ? 1 : 0);
}

// One line without its end into `line`; the problem when it has no level,
// tag or well-formed record name.
template <typename View> GedcomProblem ParseLine(View text, BasicGedcomLine<View>& line) {
    qsizetype at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    const qsizetype levelStart = at;
    while (at < text.size() && IsAsciiDigit(text[at]))
        ++at;
    if (at == levelStart)
        return {GedcomProblemKind::LineWithoutLevel, line.number, {}};
    // Two digits at most, so the conversion below cannot overflow. Leading zeros count as digits:
    // 001 is refused just as 100 is.
    if (at - levelStart > 2)
        return BadLine(line.number, "层级数字过大");
    line.level = text.sliced(levelStart, at - levelStart).toInt();
    if (at >= text.size() || !IsBlank(text[at]))
        return BadLine(line.number, "层级后缺少空格和标签");
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    if (at < text.size() && text[at] == u'@') {
        qsizetype close = at + 1;
        while (close < text.size() && text[close] != u'@')
            ++close;
        if (close >= text.size() || close == at + 1)
            return BadLine(line.number, "记录名没有以 @ 结束");
        // In "0 @I1@ INDI" the first @ is at 2 and close is 5, so the name is I1 without its
        // signs, and the tag starts at 7.
        line.xref = text.sliced(at + 1, close - at - 1);
        at = close + 1;
        if (at >= text.size() || !IsBlank(text[at]))
            return BadLine(line.number, "记录名后缺少标签");
        ++at;
    }
    const qsizetype tagStart = at;
    while (at < text.size() && !IsBlank(text[at]))
        ++at;
    if (at == tagStart)
        return BadLine(line.number, "缺少标签");
    line.tag = text.sliced(tagStart, at - tagStart);
    // Only one blank separates tag and value; further blanks belong to the value, which matters
    // where a CONC line continues a text with a space.
    if (at < text.size())
        line.value = text.sliced(at + 1);
    return {};
}

} // namespace

GedcomProblem GedcomLines::Parse(QByteArrayView text) {
    m_text = text;
    m_records.clear();
    m_lines.clear();
    m_skippedLines = 0;
    GedcomProblem problem = Read(text, 0, text.size(), 0);
    // Records noted before the problem was met are dropped, so a failed Parse leaves none to load.
    if (!problem.ok())
        m_records.clear();
    return problem;
}

int GedcomLines::Load(int record) {
    const Record& first = m_records[static_cast<size_t>(record)];
    const auto next = static_cast<size_t>(record) + 1;
    // A record reaches to the start of the next one; the last reaches to the end of the text,
    // where Read stops by itself after TRLR.
    const qsizetype end = next < m_records.size() ? m_records[next].start : m_text.size();
    m_lines.clear();
    // Decoding never gives more UTF-16 units than there were bytes, so the size limits met in
    // Parse are met again here. Read raises the number before using it, hence the start at one
    // less than the record's own line number.
    m_recordText = QString::fromUtf8(m_text.sliced(first.start, end - first.start));
    // The record reads as it did within the whole text: without a problem.
    Read(QStringView(m_recordText), 0, m_recordText.size(), first.number - 1);
    // The list was emptied before reading, so the record's level 0 line is at index 0.
    return 0;
}

template <typename View>
GedcomProblem GedcomLines::Read(View text, qsizetype from, qsizetype to, int number) {
    // The whole file is read for its records, a record for its lines.
    constexpr bool kWholeFile = std::is_same_v<View, QByteArrayView>;
    // Of each level above the current line: its last line, that line's last
    // kept child (-1 while it has none) and the characters of its value
    // with its continuations.
    std::vector<int> open;
    std::vector<int> lastChild;
    std::vector<qsizetype> textChars;
    qsizetype recordChars = 0;
    bool ended = false;
    // A single record need not begin with HEAD, so the tests on the first line apply to the whole
    // file only.
    bool anyLine = !kWholeFile;
    qsizetype at = from;
    GedcomProblem problem;
    while (at < to && !ended && problem.ok()) {
        qsizetype end = at;
        while (end < to && !IsLineEnd(text[end]))
            ++end;
        // Blank lines are numbered too, so the numbers in problems match the lines of the file.
        ++number;
        const qsizetype lineStart = at;
        const View raw = text.sliced(at, end - at);
        // CRLF and LFCR are one line end; any other pair of ends is a blank line.
        if (end + 1 < to && IsLineEnd(text[end + 1]) && text[end] != text[end + 1])
            ++end;
        at = end + 1;
        if (raw.size() > kMaxGedcomLineChars) {
            problem = Oversized(number, "这一行", kMaxGedcomLineChars);
            break;
        }
        if (raw.trimmed().isEmpty())
            continue;
        BasicGedcomLine<View> line;
        line.number = number;
        problem = ParseLine(raw, line);
        if (!problem.ok())
            break;
        // The sum starts afresh at each level 0 line and includes lines that are skipped below,
        // but not blank lines or line ends.
        recordChars = line.level == 0 ? raw.size() : recordChars + raw.size();
        if (recordChars > kMaxGedcomRecordChars) {
            problem = Oversized(number, "这一行所在的记录", kMaxGedcomRecordChars);
            break;
        }
        // A line deeper than one level below the last is left out with the
        // lines below it, which jump as well: the rest of the file reads.
        if (line.level > kMaxLevel || line.level > static_cast<int>(open.size())) {
            // Right after a level 0 line open has one entry, so a level 2 line is skipped. As open
            // stays unchanged, a level 3 line after it is skipped too, while a level 1 line fits
            // again.
            if (anyLine) {
                // Counted in the pass over the file alone, or each Load would count the same lines
                // again.
                m_skippedLines += kWholeFile ? 1 : 0;
                continue;
            }
            problem = {GedcomProblemKind::NotGedcom, number, {}};
        } else if (!anyLine && !Is(line.tag, "HEAD"))
            problem = {GedcomProblemKind::NotGedcom, number, {}};
        else if (line.level == 0 && IsContinuation(line.tag))
            problem = BadLine(number, "CONC 或 CONT 不属于任何一行");
        if (!problem.ok())
            break;
        anyLine = true;
        const int index = static_cast<int>(m_lines.size());
        // Cutting to the line's level leaves just its ancestors, so back() is the parent in all
        // three lists: a level 1 line after a level 3 one shrinks open from 4 entries to 1.
        open.resize(static_cast<size_t>(line.level));
        lastChild.resize(open.size());
        textChars.resize(open.size());
        if (line.level == 0) {
            if constexpr (kWholeFile)
                m_records.push_back({lineStart, number});
            // Anything after a level 0 TRLR is not read.
            ended = Is(line.tag, "TRLR");
        } else if (IsContinuation(line.tag) &&
                   (textChars.back() += ContinuedChars(line)) > kMaxGedcomTextChars) {
            problem = Oversized(number, "这一行续接的文字", kMaxGedcomTextChars);
            break;
        }
        if constexpr (!kWholeFile) {
            if (line.level > 0) {
                // The links are set before the line itself is added, since push_back may move
                // m_lines and leave this reference dangling; index is the place the line is about
                // to take.
                GedcomLine& parent = m_lines[static_cast<size_t>(open.back())];
                int& last = lastChild.back();
                if (parent.firstChild < 0)
                    parent.firstChild = index;
                else
                    m_lines[static_cast<size_t>(last)].nextSibling = index;
                last = index;
            }
            m_lines.push_back(line);
        }
        lastChild.push_back(-1);
        textChars.push_back(line.value.size());
        open.push_back(index);
    }
    // Without any line the text is empty; with lines but no TRLR the file counts as cut off. A
    // record read alone is not expected to hold a TRLR.
    if (problem.ok() && !anyLine)
        problem = {GedcomProblemKind::Empty, 0, {}};
    else if (problem.ok() && !ended && kWholeFile)
        problem = {GedcomProblemKind::Cut, number, {}};
    return problem;
}

// Joins the line's own value with its direct CONC and CONT children in file order, passing over
// children with other tags.
QString GedcomLines::Value(int index) const {
    const GedcomLine& line = (*this)[index];
    QString value = line.value.toString();
    for (int child = line.firstChild; child >= 0; child = (*this)[child].nextSibling) {
        const GedcomLine& part = (*this)[child];
        if (part.tag == QLatin1String("CONT"))
            value += QLatin1Char('\n');
        else if (part.tag != QLatin1String("CONC"))
            continue;
        value += part.value;
    }
    // Done after joining, so a doubled sign split between two lines is still found: "a@" continued
    // by "@b" gives "a@b".
    value.replace(QLatin1String("@@"), QLatin1String("@"));
    return value;
}

// The first direct child with the tag in file order, or -1; deeper lines are not searched, and
// further children with the same tag are reached through nextSibling.
int GedcomLines::Child(int index, QStringView tag) const {
    for (int child = (*this)[index].firstChild; child >= 0; child = (*this)[child].nextSibling)
        if ((*this)[child].tag == tag)
            return child;
    return -1;
}
