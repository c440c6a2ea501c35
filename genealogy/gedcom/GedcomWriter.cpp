#include "GedcomWriter.h"

#include <algorithm>
#include <charconv>

namespace {

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Bytes a cut should not touch: a blank, which readers trim at line ends,
// and "@", which would cut an "@@" in two.
bool KeptWhole(char byte) {
    return byte == ' ' || byte == '@';
}

// Where to cut `value` so that its first part takes at most `room` bytes:
// between whole UTF-8 characters, with neither side of the cut a blank or
// "@" when such a place exists.
qsizetype CutBefore(QByteArrayView value, qsizetype room) {
    qsizetype cut = room;
    while (cut > 0 && IsContinuationByte(value[cut]))
        --cut;
    qsizetype tidy = cut;
    while (tidy > 0 && (KeptWhole(value[tidy]) || KeptWhole(value[tidy - 1]))) {
        --tidy;
        while (tidy > 0 && IsContinuationByte(value[tidy]))
            --tidy;
    }
    if (tidy > 0)
        return tidy;
    return cut > 0 ? cut : room; // a character longer than the room cannot happen at 255 bytes
}

} // namespace

GedcomWriter::GedcomWriter() {
    Append("\xEF\xBB\xBF");
}

QByteArray GedcomWriter::Take() {
    m_bytes.truncate(m_end);
    m_end = 0;
    return std::move(m_bytes);
}

void GedcomWriter::Reserve(qsizetype bytes) {
    if (m_bytes.size() - m_end >= bytes)
        return;
    // Doubling keeps the number of growths small; a QByteArray this large
    // grows in place where the allocator can.
    m_bytes.resize(std::max(m_end + bytes, 2 * m_bytes.size()));
}

void GedcomWriter::Text(int level, QByteArrayView tag, const QString& text) {
    // Into a buffer kept from text to text: an export writes millions.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    m_utf8.resize(encoder.requiredSpace(text.size()));
    const char* const end = encoder.appendToBuffer(m_utf8.data(), text);
    Utf8Text(level, tag, QByteArrayView(m_utf8.data(), end - m_utf8.data()));
}

void GedcomWriter::Utf8Text(int level, QByteArrayView tag, QByteArrayView utf8) {
    QByteArray escaped;
    if (utf8.contains('@') || utf8.contains('\r')) {
        escaped = utf8.toByteArray();
        escaped.replace('@', "@@");
        escaped.replace("\r\n", "\n");
        utf8 = escaped;
    }
    qsizetype start = 0;
    bool first = true;
    while (true) {
        const qsizetype end = utf8.indexOf('\n', start);
        const QByteArrayView line = utf8.sliced(start, (end < 0 ? utf8.size() : end) - start);
        if (first)
            Continued(level, tag, line, level + 1);
        else
            Continued(level + 1, "CONT", line, level + 1);
        first = false;
        if (end < 0)
            break;
        start = end + 1;
    }
}

void GedcomWriter::Level(int level) {
    if (level >= 0 && level < 10)
        Append(char('0' + level));
    else
        Append(QByteArray::number(level));
}

void GedcomWriter::Digits(int number) {
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    Append(digits, end.ptr - digits);
}

void GedcomWriter::Number(int level, QByteArrayView tag, int number) {
    Level(level);
    Append(' ');
    Append(tag);
    Append(' ');
    Digits(number);
    Append("\r\n");
}

void GedcomWriter::Pointer(int level, QByteArrayView tag, char kind, int number) {
    Level(level);
    Append(' ');
    Append(tag);
    Append(" @");
    Append(kind);
    Digits(number);
    Append("@\r\n");
}

void GedcomWriter::Record(char kind, int number, QByteArrayView tag) {
    Append("0 @");
    Append(kind);
    Digits(number);
    Append("@ ");
    Append(tag);
    Append("\r\n");
}

void GedcomWriter::Line(int level, QByteArrayView tag, QByteArrayView value) {
    Level(level);
    Append(' ');
    Append(tag);
    if (!value.isEmpty()) {
        Append(' ');
        Append(value);
    }
    Append("\r\n");
}

void GedcomWriter::Continued(int level, QByteArrayView tag, QByteArrayView value, int concLevel) {
    QByteArrayView rest = value;
    QByteArrayView lineTag = tag;
    int lineLevel = level;
    while (true) {
        // "level TAG " before the value and CRLF after it.
        const qsizetype room = kMaxLineBytes - (lineLevel < 10 ? 1 : 2) - lineTag.size() - 2 - 2;
        if (rest.size() <= room) {
            Line(lineLevel, lineTag, rest);
            return;
        }
        const qsizetype cut = CutBefore(rest, room);
        Line(lineLevel, lineTag, rest.first(cut));
        rest = rest.sliced(cut);
        lineTag = "CONC";
        lineLevel = concLevel;
    }
}
