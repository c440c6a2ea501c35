#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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
    // "level TAG @xref@": a pointer to the record `xref` (without its "@").
    void Pointer(int level, QByteArrayView tag, QByteArrayView xref);
    // "0 @xref@ TAG": the first line of a record.
    void Record(QByteArrayView xref, QByteArrayView tag);

    [[nodiscard]] const QByteArray& Bytes() const { return m_bytes; }

    static constexpr int kMaxLineBytes = 255;

private:
    void Line(int level, QByteArrayView tag, QByteArrayView value);
    // One line of text without breaks, with as many CONC lines at
    // `concLevel` as it takes.
    void Continued(int level, QByteArrayView tag, QByteArrayView value, int concLevel);

    QByteArray m_bytes;
};
