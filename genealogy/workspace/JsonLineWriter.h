#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// One JSON object written by hand, its members in the order they are
// added, so that a line of the text form always reads the same (Qt's own
// JSON objects sort their keys).  UTF-8; keys are plain ASCII.
class JsonLineWriter {
public:
    JsonLineWriter& Text(const char* key, const QString& value);
    JsonLineWriter& Integer(const char* key, qint64 value);
    JsonLineWriter& OptionalInteger(const char* key, std::optional<qint64> value);
    JsonLineWriter& OptionalBool(const char* key, std::optional<bool> value);
    // `json` is written as it is: an array or object made elsewhere.
    JsonLineWriter& Json(const char* key, const QByteArray& json);

    // The object, "{...}".
    [[nodiscard]] QByteArray Object() const { return '{' + m_members + '}'; }

    // `text` as a JSON string, quoted and escaped.
    [[nodiscard]] static QByteArray String(const QString& text);

private:
    JsonLineWriter& Member(const char* key, const QByteArray& json);

    QByteArray m_members;
};
