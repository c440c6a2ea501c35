/*
 * Reads typed members out of one JSON object and remembers the first problem met. The constructor
 * checks the keys, and the readers then look up a member, check its type and report through Fail
 * or Refuse. A reader returns a usable fallback after a problem, so a caller can read all the
 * members and ask Error() once at the end.
 */
#include "JsonObjectReader.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

JsonObjectReader::JsonObjectReader(QJsonObject object, std::initializer_list<const char*> keys,
                                   QString what)
    : m_object(std::move(object)), m_what(std::move(what)) {
    for (const QString& key : m_object.keys()) {
        if (std::none_of(keys.begin(), keys.end(),
                         [&](const char* known) { return key == QLatin1String(known); })) {
            Fail(QStringLiteral("%1有不认识的键“%2”").arg(m_what, key));
            break;
        }
    }
}

QString JsonObjectReader::Text(const char* key) {
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (!value.isUndefined() && !value.isString())
        Refuse(key, "字符串");
    return value.toString();
}

// A missing member is an error here, unlike in OptionalInteger, and `least` stands in for it.
qint32 JsonObjectReader::Integer(const char* key, qint32 least) {
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined()) {
        Fail(QStringLiteral("%1缺少“%2”").arg(m_what, QLatin1String(key)));
        return least;
    }
    return OptionalInteger(key, least).value_or(least);
}

std::optional<qint32> JsonObjectReader::OptionalInteger(const char* key, qint32 least) {
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const double number = value.toDouble();
    if (!value.isDouble() || std::floor(number) != number || number < least ||
        number > std::numeric_limits<qint32>::max()) {
        Fail(QStringLiteral("%1的“%2”必须是 %3 到 %4 的整数")
                 .arg(m_what, QLatin1String(key))
                 .arg(least)
                 .arg(std::numeric_limits<qint32>::max()));
        return std::nullopt;
    }
    return static_cast<qint32>(number);
}

std::optional<bool> JsonObjectReader::OptionalBool(const char* key) {
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isBool()) {
        Refuse(key, "true、false 或 null");
        return std::nullopt;
    }
    return value.toBool();
}

// Later problems are dropped, so an unknown key found by the constructor outranks any wrong type.
void JsonObjectReader::Fail(const QString& problem) {
    if (m_error.isEmpty())
        m_error = problem;
}

void JsonObjectReader::Refuse(const char* key, const char* wanted) {
    Fail(QStringLiteral("%1的“%2”必须是%3")
             .arg(m_what, QLatin1String(key), QString::fromUtf8(wanted)));
}
