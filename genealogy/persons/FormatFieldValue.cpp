/*
 * Renders a field value as text according to its type code. Whole-number codes are taken out first
 * and narrowed to their own width; the rest go to a fixed-point, currency, date or text rendering,
 * or get a fixed word. Only stored text needs converting from UTF-8 to the code page, as the other
 * renderings are plain ASCII.
 */
#include "FormatFieldValue.h"

#include "CodePage.h"

#include <QDate>

#include <charconv>
#include <cmath>

namespace {

// printf's "%.Nf" without its dependence on the C locale's decimal mark.
QByteArray Fixed(double value, int decimals) {
    // The largest double has 309 digits before the point; with a sign, the point and the 8
    // decimals asked for below that makes 319 characters, so the conversion cannot run out of
    // room.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return QByteArray(buffer, result.ptr - buffer);
}

QByteArray Currency(qint64 tenThousandths) {
    const bool negative = tenThousandths < 0;
    // Negating in unsigned arithmetic also covers the lowest qint64, whose positive counterpart
    // does not fit the signed type.
    const quint64 magnitude =
        negative ? quint64(0) - quint64(tenThousandths) : quint64(tenThousandths);
    QByteArray text = QByteArray::number(magnitude / 10000);
    if (const quint64 fraction = magnitude % 10000) {
        // The padding keeps each digit's place: 10050 splits into 1 and 50, which becomes 0050,
        // then 005, giving 1.005.
        QByteArray decimals = QByteArray::number(fraction).rightJustified(4, '0');
        while (decimals.endsWith('0'))
            decimals.chop(1);
        text += '.' + decimals;
    }
    return negative ? '-' + text : text;
}

// The date's whole days count from 30 December 1899 and its fraction is the
// time of day whatever the sign, so -1.25 is 29 December 1899, 06:00.
QByteArray OleDate(double days) {
    constexpr double kFirstDay = -657434.0;     // 100-01-01
    constexpr double kAfterLastDay = 2958466.0; // 10000-01-01
    // Written as a negated range so that NaN, which fails both comparisons, is turned away before
    // the conversion to an integer.
    if (!(days >= kFirstDay && days < kAfterLastDay))
        return {};
    const double wholeDays = std::trunc(days);
    qint64 seconds = std::llround(std::fabs(days - wholeDays) * 86400.0);
    qint64 dayNumber = QDate(1899, 12, 30).toJulianDay() + qint64(wholeDays);
    // Rounding can reach a full day: a fraction of 0.999999 is 86399.91 seconds, which rounds to
    // 86400 and means midnight of the next day.
    if (seconds == 86400) {
        seconds = 0;
        ++dayNumber;
    }
    const QDate date = QDate::fromJulianDay(dayNumber);
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    const QString text = QStringLiteral("%1-%2-%3 %4")
                             .arg(date.year(), 4, 10, QLatin1Char('0'))
                             .arg(date.month(), 2, 10, QLatin1Char('0'))
                             .arg(date.day(), 2, 10, QLatin1Char('0'))
                             .arg(time.toString(QStringLiteral("HH:mm:ss")));
    return text.toLatin1();
}

QByteArray Integer(const DbVariant& value) {
    const qint64 bits = value.integer();
    switch (value.type()) {
    case VT_I2: return QByteArray::number(qint16(bits));
    case VT_I1:
    case VT_UI1: return QByteArray::number(quint8(bits));
    case VT_UI2: return QByteArray::number(quint16(bits));
    case VT_I8: return QByteArray::number(bits);
    case VT_UI8: return QByteArray::number(quint64(bits));
    case VT_BOOL: return bits != 0 ? "TRUE" : "FALSE";
    case VT_VOID: return QByteArray::number(quint32(bits), 16).rightJustified(8, ' ');
    default: // VT_I4, VT_UI4, VT_INT, VT_UINT: the 32 bits read as signed
        return QByteArray::number(qint32(quint32(bits)));
    }
}

} // namespace

QByteArray FormatFieldValue(const DbVariant& value) {
    if (value.IsWholeNumber())
        return Integer(value);
    switch (value.type()) {
    case VT_EMPTY:
    case VT_NULL: return {};
    // Narrowing first shows what single precision holds: 16777217 gives 16777216.0000.
    case VT_R4: return Fixed(double(float(value.real())), 4);
    case VT_R8:
    case VT_DECIMAL: return Fixed(value.real(), 8);
    case VT_CY: return Currency(value.integer());
    case VT_DATE: return OleDate(value.real());
    case VT_BSTR:
    case VT_LPSTR:
    case VT_LPWSTR: return codepage::FromUtf8(value.text());
    case VT_BLOB:
    case VT_BLOB_OBJECT:
    case kByteArrayType: return "[BLOB]";
    default: return "UN_KNOW";
    }
}
