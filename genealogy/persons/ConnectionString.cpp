/*
 * Writes and reads connection strings so that a value comes back as it went in. The parser walks
 * the text with one position shared with the value readers, which on success leave it at the
 * semicolon after the value or at the end; the first malformed segment gives up the whole text.
 */
#include "ConnectionString.h"

namespace {

bool IsQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

qsizetype SkipBlanks(const QString& text, qsizetype pos) {
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    return pos;
}

// Reads the quoted value that starts at `pos`; on success `pos` is after
// the closing quote and the blanks behind it, at ";" or the end.
std::optional<QString> ReadQuoted(const QString& text, qsizetype& pos) {
    const QChar quote = text[pos++];
    QString value;
    while (pos < text.size()) {
        if (text[pos] != quote) {
            value += text[pos++];
        } else if (pos + 1 < text.size() && text[pos + 1] == quote) {
            value += quote;
            pos += 2;
        } else {
            pos = SkipBlanks(text, pos + 1);
            if (pos < text.size() && text[pos] != u';')
                return std::nullopt;
            return value;
        }
    }
    return std::nullopt;
}

QString ReadPlain(const QString& text, qsizetype& pos) {
    qsizetype end = text.indexOf(u';', pos);
    if (end < 0)
        end = text.size();
    QString value = text.mid(pos, end - pos);
    pos = end;
    return value;
}

} // namespace

QString ConnectionStringValue(const QString& value) {
    if (!value.contains(u';') && !(value.size() > 0 && IsQuote(value[0])))
        return value;
    // The value a;b"c becomes "a;b""c", in which ReadQuoted takes the doubled quote for one and
    // the semicolon for text.
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

std::optional<QHash<QString, QString>> ParseConnectionString(const QString& connect) {
    QHash<QString, QString> pairs;
    qsizetype pos = 0;
    while ((pos = SkipBlanks(connect, pos)) < connect.size()) {
        if (connect[pos] == u';') {
            ++pos;
            continue;
        }
        const qsizetype equals = connect.indexOf(u'=', pos);
        const qsizetype semicolon = connect.indexOf(u';', pos);
        // A semicolon before the next equals sign means this segment has none: in "a;b=1" the
        // first segment would otherwise take the key "a;b".
        if (equals < 0 || (semicolon >= 0 && semicolon < equals))
            return std::nullopt;
        const QString key = connect.mid(pos, equals - pos).trimmed().toLower();
        pos = equals + 1;
        std::optional<QString> value;
        // Only a quote directly after the equals sign opens a quoted value; after a blank it is
        // plain text.
        if (pos < connect.size() && IsQuote(connect[pos]))
            value = ReadQuoted(connect, pos);
        else
            value = ReadPlain(connect, pos);
        if (!value)
            return std::nullopt;
        pairs.insert(key, *value);
    }
    return pairs;
}
