#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <string>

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
    void Value(int level, QByteArrayView tag, const QString& value) {
        Line(level, tag, value.toLatin1());
    }
    // "level TAG number"
    void Number(int level, QByteArrayView tag, int number);
    // "level TAG @K1@": a pointer to the record of kind K (a letter) and
    // `number`.
    void Pointer(int level, QByteArrayView tag, char kind, int number);
    // "0 @K1@ TAG": the first line of the record of kind K and `number`.
    void Record(char kind, int number, QByteArrayView tag);

    // The file so far.
    [[nodiscard]] QByteArray Bytes() const {
        return QByteArray(m_bytes.data(), qsizetype(m_bytes.size()));
    }
    // Makes room for `bytes` more, so a large file grows once.
    void Reserve(qsizetype bytes) { m_bytes.reserve(m_bytes.size() + size_t(bytes)); }

    static constexpr int kMaxLineBytes = 255;

private:
    void Level(int level);
    void Digits(int number);
    void Line(int level, QByteArrayView tag, QByteArrayView value);
    // One line of text without breaks, with as many CONC lines at
    // `concLevel` as it takes.
    void Continued(int level, QByteArrayView tag, QByteArrayView value, int concLevel);

    void Append(QByteArrayView bytes) { m_bytes.append(bytes.data(), size_t(bytes.size())); }

    // A plain string: a clan's file is millions of short appends, which
    // QByteArray makes several times dearer.
    std::string m_bytes;
};
