/*
 * Unpacks a zip archive held in memory and reads sheet names and cell texts out of its XML parts.
 * The constructor walks the central directory once and fills the map of parts; the other methods
 * look parts up by name and parse them anew on each call. A part that is not in the map reads as
 * empty bytes, so those calls give empty results instead of failing. The map is handed over only
 * after the last entry is read, so one bad entry leaves no parts at all.
 */
#include "WorkbookParts.h"

#include <QXmlStreamReader>

#include <zlib.h>

#include <optional>

namespace {

// Zip numbers are stored low byte first, so the loop starts at the last byte: 34 12 gives 0x12,
// then 0x1234. The caller must have checked that `at + size` lies within `bytes`.
quint32 LittleEndian(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(bytes[at + i]);
    return value;
}

std::optional<QByteArray> Inflated(const QByteArray& deflated, quint32 size) {
    QByteArray out(static_cast<qsizetype>(size), '\0');
    z_stream stream{};
    // Negative window bits select raw deflate data, which is how zip entries are stored: no zlib
    // header and no checksum around it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.constData()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // The whole entry is inflated in one call, so anything but the end of the stream means damaged
    // or truncated data, or more output than `size` bytes.
    if (result != Z_STREAM_END)
        return std::nullopt;
    return out;
}

// The column of a cell reference: "C12" gives 2.
int ColumnOf(const QString& reference) {
    // The letters are digits in base 26 with A as 1, not 0: "AB7" gives 1, then 1 * 26 + 2 = 28,
    // and less one the zero-based column 27.
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isUpper())
            break;
        column = column * 26 + (c.unicode() - 'A' + 1);
    }
    return column - 1;
}

} // namespace

WorkbookParts::WorkbookParts(const QByteArray& bytes) {
    // The end record is looked for from the back because it comes last, followed only by an
    // optional comment. Its fixed part is 22 bytes, which covers the fields read at offsets 10 and
    // 16.
    const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > bytes.size())
        return;
    const quint32 entries = LittleEndian(bytes, end + 10, 2);
    qsizetype at = LittleEndian(bytes, end + 16, 4);
    std::map<QString, QByteArray> parts;
    for (quint32 i = 0; i < entries; ++i) {
        // The fixed part of a directory entry takes 46 bytes; the bounds are checked first, so the
        // signature is not read past the end.
        if (at + 46 > bytes.size() || LittleEndian(bytes, at, 4) != 0x02014b50)
            return;
        const quint32 method = LittleEndian(bytes, at + 10, 2);
        const quint32 packed = LittleEndian(bytes, at + 20, 4);
        const quint32 size = LittleEndian(bytes, at + 24, 4);
        const quint32 nameLength = LittleEndian(bytes, at + 28, 2);
        // The extra field and the comment follow the name and are of no use here, but their
        // lengths are needed to reach the next entry.
        const quint32 skipped = LittleEndian(bytes, at + 30, 2) + LittleEndian(bytes, at + 32, 2);
        const qsizetype local = LittleEndian(bytes, at + 42, 4);
        const QString name = QString::fromUtf8(bytes.mid(at + 46, nameLength));
        at += 46 + nameLength + skipped;
        if (local + 30 > bytes.size())
            return;
        // The local header has a name and an extra field of its own, whose lengths may differ from
        // those in the directory, so the start of the data is worked out from the local ones.
        const qsizetype data =
            local + 30 + LittleEndian(bytes, local + 26, 2) + LittleEndian(bytes, local + 28, 2);
        const QByteArray stored = bytes.mid(data, packed);
        const std::optional<QByteArray> content = method == 0   ? std::optional(stored)
                                                  : method == 8 ? Inflated(stored, size)
                                                                : std::nullopt;
        if (!content)
            return;
        parts.emplace(name, *content);
    }
    m_parts = std::move(parts);
}

QByteArray WorkbookParts::Part(const QString& name) const {
    const auto found = m_parts.find(name);
    return found == m_parts.end() ? QByteArray() : found->second;
}

QStringList WorkbookParts::SheetNames() const {
    QStringList names;
    QXmlStreamReader xml(Part(QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("sheet"))
            names.append(xml.attributes().value(QLatin1String("name")).toString());
    return names;
}

std::vector<QStringList> WorkbookParts::Rows(int index) const {
    QStringList shared;
    QXmlStreamReader strings(Part(QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement &&
            strings.name() == QLatin1String("t"))
            shared.append(strings.readElementText());
    std::vector<QStringList> rows;
    QXmlStreamReader xml(Part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(index)));
    int column = 0;
    QString type;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            rows.emplace_back();
        } else if (xml.name() == QLatin1String("c")) {
            // The column and type of a cell stay in force for the text elements nested in it,
            // which are met in later turns of the loop.
            column = ColumnOf(xml.attributes().value(QLatin1String("r")).toString());
            type = xml.attributes().value(QLatin1String("t")).toString();
        } else if ((xml.name() == QLatin1String("t") || xml.name() == QLatin1String("v")) &&
                   !rows.empty()) {
            QString text = xml.readElementText();
            // A cell of type "s" holds an index into the shared strings instead of its text; an
            // index outside the list gives an empty text.
            if (type == QLatin1String("s"))
                text = shared.value(text.toInt());
            QStringList& row = rows.back();
            // Empty cells may be left out of the file: when C follows A, the row grows from one
            // cell to three, and B stays empty.
            while (row.size() <= column)
                row.append(QString());
            // Appended, not assigned, because an inline text can be split over several "t"
            // elements.
            row[column] += text;
        }
    }
    return rows;
}

bool WorkbookParts::HasFormula(int index) const {
    // The tag is matched with its closing bracket or with a space before attributes, so longer
    // element names starting with f do not count.
    return Part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(index)).contains("<f>") ||
           Part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(index)).contains("<f ");
}
