#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringEncoder>

#include <cstring>

// Lines of a GEDCOM 5.5.1 file in UTF-8 with CRLF ends, behind a byte-order
// mark.  Every line, its end included, stays within 255 bytes: a longer
// value goes on in CONC lines, cut between whole characters and never next
// to a blank, which readers trim; a line break in a value starts a CONT line.
class GedcomWriter {
public:
    GedcomWriter();

    // "level TAG value"; an "@" of the text is written "@@", as a lone one
    // would start a pointer.
    void Text(int level, QByteArrayView tag, const QString& text = {});
    // The same for text already in UTF-8.
    void Utf8Text(int level, QByteArrayView tag, QByteArrayView utf8);
    // "level TAG value" for a value in GEDCOM's own syntax, such as a date
    // with its "@#DJULIAN@" escape: written as it stands, never escaped.
    void Value(int level, QByteArrayView tag, QByteArrayView value) { Line(level, tag, value); }
    // "level TAG number"
    void Number(int level, QByteArrayView tag, int number);
    // "level TAG @K1@": a pointer to the record of kind K (a letter) and
    // `number`.
    void Pointer(int level, QByteArrayView tag, char kind, int number);
    // "0 @K1@ TAG": the first line of the record of kind K and `number`.
    void Record(char kind, int number, QByteArrayView tag);

    // The file, taken out of the writer, which is empty afterwards.
    [[nodiscard]] QByteArray Take();
    // Makes room for `bytes` more, so a large file grows once.
    void Reserve(qsizetype bytes);

    static constexpr int kMaxLineBytes = 255;

private:
    void Level(int level);
    void Digits(int number);
    void Line(int level, QByteArrayView tag, QByteArrayView value);
    // One line of text without breaks, with as many CONC lines at
    // `concLevel` as it takes.
    void Continued(int level, QByteArrayView tag, QByteArrayView value, int concLevel);

    // Room for `bytes` more at m_end.
    char* Room(qsizetype bytes) {
        if (m_bytes.size() - m_end < bytes)
            Reserve(bytes);
        return m_bytes.data() + m_end;
    }
    void Append(const char* data, qsizetype size) {
        if (size == 0)
            return; // an empty view may have no data to copy from
        std::memcpy(Room(size), data, static_cast<size_t>(size));
        m_end += size;
    }
    void Append(QByteArrayView bytes) { Append(bytes.data(), bytes.size()); }
    void Append(char byte) {
        *Room(1) = byte;
        ++m_end;
    }
    template <size_t N> void Append(const char (&literal)[N]) { Append(literal, N - 1); }

    // Millions of short appends go into the bytes already allocated, up to
    // m_end; a QByteArray's own append checks and grows at each of them.
    QByteArray m_bytes;
    qsizetype m_end = 0;
    QByteArray m_utf8; // the text Text writes, in UTF-8
};
