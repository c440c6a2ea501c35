#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <optional>

// The members of one JSON object read with their types checked.  A member
// that is missing reads as empty (or none); one of another type, or a key
// not among those the object may have, makes Error() say so, in Chinese,
// from the first such member on.  `what` names the object in the text
// ("人员行", "人员行的“spouses”").
class JsonObjectReader {
public:
    JsonObjectReader(QJsonObject object, std::initializer_list<const char*> keys, QString what);

    [[nodiscard]] QString Text(const char* key);
    // Whole numbers from `least` to the largest 32-bit one.
    [[nodiscard]] qint32 Integer(const char* key, qint32 least = 0);
    [[nodiscard]] std::optional<qint32> OptionalInteger(const char* key, qint32 least = 0);
    [[nodiscard]] std::optional<bool> OptionalBool(const char* key);
    // The objects of an array member, each read by `read` as a reader of
    // `keys`.
    template <typename Read>
    void Objects(const char* key, std::initializer_list<const char*> keys, Read read) {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined())
            return;
        if (!value.isArray())
            return Refuse(key, "数组");
        for (const QJsonValue item : value.toArray()) {
            if (!item.isObject())
                return Refuse(key, "对象的数组");
            JsonObjectReader member(item.toObject(), keys,
                                    QStringLiteral("%1的“%2”").arg(m_what, QLatin1String(key)));
            read(member);
            if (!member.Error().isEmpty() && m_error.isEmpty())
                m_error = member.Error();
        }
    }
    // Makes Error() say `problem` unless it says something already.
    void Fail(const QString& problem);

    [[nodiscard]] const QString& Error() const { return m_error; }

private:
    void Refuse(const char* key, const char* wanted);

    QJsonObject m_object;
    QString m_what;
    QString m_error;
};
