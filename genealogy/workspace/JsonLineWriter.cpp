/*
 * Collects the members of a JSON object as ready-made bytes, without the outer braces. The typed
 * adders turn their value into JSON text and pass it to Member, which places the commas and
 * returns the writer so that calls can be chained.
 */
#include "JsonLineWriter.h"

JsonLineWriter& JsonLineWriter::Text(const char* key, const QString& value) {
    return Member(key, String(value));
}

JsonLineWriter& JsonLineWriter::Integer(const char* key, qint64 value) {
    return Member(key, QByteArray::number(value));
}

// A missing value is written as null; the key is not left out.
JsonLineWriter& JsonLineWriter::OptionalInteger(const char* key, std::optional<qint64> value) {
    return Member(key, value ? QByteArray::number(*value) : QByteArray("null"));
}

JsonLineWriter& JsonLineWriter::OptionalBool(const char* key, std::optional<bool> value) {
    return Member(key, value ? QByteArray(*value ? "true" : "false") : QByteArray("null"));
}

JsonLineWriter& JsonLineWriter::Json(const char* key, const QByteArray& json) {
    return Member(key, json);
}

JsonLineWriter& JsonLineWriter::Member(const char* key, const QByteArray& json) {
    if (!m_members.isEmpty())
        m_members += ',';
    m_members += '"' + QByteArray(key) + "\":" + json;
    return *this;
}

QByteArray JsonLineWriter::String(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray quoted;
    quoted.reserve(utf8.size() + 2);
    quoted += '"';
    // Going byte by byte is sound because every byte of a multi-byte UTF-8 character is 0x80 or
    // more and matches no case.
    for (const char c : utf8) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default:
            // Where char is signed, such bytes would be negative and taken for control characters
            // without the cast.
            if (static_cast<unsigned char>(c) < 0x20)
                quoted +=
                    "\\u00" +
                    QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
            else
                quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}
