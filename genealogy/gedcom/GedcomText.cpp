/*
 * Finds the encoding of a GEDCOM file's bytes and turns them into text, or into a problem when
 * they do not fit it. Byte-order marks and zero bytes are looked at first, and the header's CHAR
 * line only when they settle nothing. One entry point gives UTF-16 text; the other gives UTF-8,
 * checking bytes that are UTF-8 already where they lie and sending the rest through the first.
 * Both must therefore judge marks and CHAR values alike.
 */
#include "GedcomText.h"

#include "AnselText.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace {

// The line is 0 because the failure concerns the whole file, so its message names no line.
GedcomText Failure(GedcomProblemKind kind, const QString& detail) {
    return {{}, {kind, 0, detail}};
}

GedcomText Decoded(const QByteArray& bytes, QStringConverter::Encoding encoding,
                   const QString& name) {
    // Stateless makes a character cut off at the end an error, instead of keeping it for a next
    // call.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return Failure(GedcomProblemKind::BadEncoding, name);
    return {text, {}};
}

// The value of the header's CHAR line, read from the bytes before the
// second record; empty when there is none.
QByteArray CharacterSet(const QByteArray& bytes) {
    // A line end must precede the "0", so a HEAD line at the very start does not match. The match
    // ends the header, which keeps a CHAR line in a later record from being found.
    static const QRegularExpression nextRecord(QStringLiteral("[\\r\\n]\\s*0\\s"));
    static const QRegularExpression charLine(
        QStringLiteral("(?:^|[\\r\\n])\\s*1\\s+CHAR\\s+([^\\r\\n]*)"));
    // The header is ASCII, whatever the encoding of the names after it.
    const QString head = QString::fromLatin1(bytes.left(qsizetype{64} * 1024));
    const QRegularExpressionMatch end = nextRecord.match(head);
    const QString header = end.hasMatch() ? head.left(end.capturedStart()) : head;
    const QRegularExpressionMatch found = charLine.match(header);
    return found.hasMatch() ? found.captured(1).trimmed().toLatin1() : QByteArray();
}

} // namespace

namespace {

// Whether `bytes` are valid UTF-8, decoded a slice at a time so that no
// text of the whole is made.
bool IsUtf8(QByteArrayView bytes) {
    constexpr qsizetype kSlice = qsizetype{1} << 20;
    for (qsizetype at = 0; at < bytes.size();) {
        // With the boundary on the last byte of a four-byte character, three steps back reach its
        // first byte, so the whole character moves to the next slice. Longer runs of continuation
        // bytes are not valid UTF-8 and fail in the decoder.
        qsizetype end = std::min(bytes.size(), at + kSlice);
        // A slice ends before a character that would go on past it.
        for (int back = 0; back < 3 && end < bytes.size() && end > at &&
                           (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80;
             ++back)
            --end;
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString slice = decoder(bytes.sliced(at, end - at));
        if (decoder.hasError())
            return false;
        at = end;
    }
    return true;
}

} // namespace

GedcomUtf8 GedcomUtf8Of(const QByteArray& bytes, QByteArray& converted) {
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    // A level "0" in UTF-16 is 30 00 in little endian and 00 30 in big endian.
    const bool little = bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0;
    const bool big = bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0;
    const bool utf16 =
        bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || little || big;
    const QByteArray charset = marked || utf16 ? QByteArray() : CharacterSet(bytes).toUpper();
    if (marked || (!utf16 && (charset.isEmpty() || charset == "UTF-8" || charset == "UTF8"))) {
        const QByteArrayView text = QByteArrayView(bytes).sliced(marked ? 3 : 0);
        if (!IsUtf8(text))
            return {{}, {GedcomProblemKind::BadEncoding, 0, QStringLiteral("UTF-8")}};
        // This view points into `bytes`, which must outlive it; `converted` is left untouched.
        return {text, {}};
    }
    const GedcomText decoded = DecodeGedcomBytes(bytes);
    if (!decoded.problem.ok())
        return {{}, decoded.problem};
    // Every other encoding, a CHAR of ASCII included, goes through UTF-16 and back. The view
    // returned is of `converted`, so the caller must keep that unchanged while using it.
    converted = decoded.text.toUtf8();
    return {converted, {}};
}

GedcomText DecodeGedcomBytes(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Decoded(bytes.sliced(3), QStringConverter::Utf8, QStringLiteral("UTF-8"));
    const bool littleMark = bytes.startsWith("\xFF\xFE");
    const bool bigMark = bytes.startsWith("\xFE\xFF");
    const bool little = littleMark || (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0);
    const bool big = bigMark || (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0);
    // At most one of the two holds, as each needs different leading bytes. Two bytes are skipped
    // only for a mark; without one they are the first character.
    if (little || big)
        return Decoded(bytes.sliced(littleMark || bigMark ? 2 : 0),
                       little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                       QStringLiteral("UTF-16"));
    const QByteArray charset = CharacterSet(bytes).toUpper();
    if (charset.isEmpty() || charset == "UTF-8" || charset == "UTF8")
        return Decoded(bytes, QStringConverter::Utf8, QStringLiteral("UTF-8"));
    if (charset == "ASCII") {
        // fromLatin1 would turn bytes from 0x80 up into Latin-1 characters without an error, so
        // they are refused before it.
        for (const char byte : bytes)
            if (static_cast<unsigned char>(byte) >= 0x80)
                return Failure(GedcomProblemKind::BadEncoding, QStringLiteral("ASCII"));
        return {QString::fromLatin1(bytes), {}};
    }
    if (charset == "ANSEL") {
        if (std::optional<QString> text = DecodeAnsel(bytes))
            return {*text, {}};
        return Failure(GedcomProblemKind::BadEncoding, QStringLiteral("ANSEL"));
    }
    // Bytes that look like UTF-16 have returned above, so here the header contradicts the bytes:
    // the encoding is known, but the text is not in it.
    if (charset == "UNICODE")
        return Failure(GedcomProblemKind::BadEncoding, QStringLiteral("UNICODE (UTF-16)"));
    return Failure(GedcomProblemKind::UnknownEncoding, QString::fromLatin1(charset));
}
