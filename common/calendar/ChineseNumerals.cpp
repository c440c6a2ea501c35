#include "ChineseNumerals.h"

#include <algorithm>

namespace {

const QString& Digits() {
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    return digits;
}

const QString& Units() {
    static const QString units = QStringLiteral("十百千廿卅拾佰仟");
    return units;
}

// The capital forms of contracts and some family books: 壹贰叁 … 拾佰仟.
const QString& CapitalDigits() {
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    return digits;
}

int DigitOf(QChar c) {
    if (c == QChar(u'两'))
        return 2;
    if (c == QChar(u'参'))
        return 3;
    const auto capital = static_cast<int>(CapitalDigits().indexOf(c));
    return capital >= 0 ? capital : static_cast<int>(Digits().indexOf(c));
}

// 拾 is 十, 佰 is 百, 仟 is 千.
QChar UnitOf(QChar c) {
    if (c == QChar(u'拾'))
        return QChar(u'十');
    if (c == QChar(u'佰'))
        return QChar(u'百');
    if (c == QChar(u'仟'))
        return QChar(u'千');
    return c;
}

int AsciiNumber(QStringView text) {
    int n = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - u'0');
        if (n > ChineseNumerals::kLargest)
            return -1;
    }
    return n;
}

// "一九四九": one character per decimal digit.
int DigitByDigit(QStringView text) {
    int n = 0;
    for (QChar c : text) {
        const int digit = DigitOf(c);
        if (digit < 0 || c == QChar(u'两'))
            return -1;
        n = n * 10 + digit;
        if (n > ChineseNumerals::kLargest)
            return -1;
    }
    return n;
}

// "二百六十八", "十五", "廿三": digits multiplied by the unit after them.
int Positional(QStringView text) {
    int total = 0;
    int digit = -1;
    for (QChar written : text) {
        const QChar c = UnitOf(written);
        const int value = DigitOf(c);
        if (value >= 0) {
            if (digit > 0)
                return -1; // two digits in a row, "三四十"
            digit = value;
            continue;
        }
        int unit = 0;
        if (c == QChar(u'千'))
            unit = 1000;
        else if (c == QChar(u'百'))
            unit = 100;
        else if (c == QChar(u'十'))
            unit = 10;
        if (unit > 0) {
            total += (digit < 0 ? 1 : digit) * unit;
        } else if (digit <= 0 && (c == QChar(u'廿') || c == QChar(u'卅'))) {
            total += c == QChar(u'廿') ? 20 : 30;
        } else {
            return -1;
        }
        digit = -1;
    }
    return total + (digit < 0 ? 0 : digit);
}

} // namespace

bool ChineseNumerals::IsChineseNumeralChar(QChar c) {
    return DigitOf(c) >= 0 || Units().contains(c);
}

bool ChineseNumerals::IsNumeralChar(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || IsChineseNumeralChar(c);
}

int ChineseNumerals::Parse(QStringView text) {
    if (text.isEmpty() || text.size() > 8)
        return -1;
    if (text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'))
        return AsciiNumber(text);
    const bool hasUnit =
        std::any_of(text.begin(), text.end(), [](QChar c) { return Units().contains(c); });
    return hasUnit ? Positional(text) : DigitByDigit(text);
}

QString ChineseNumerals::Number(int n) {
    if (n <= 0 || n >= 10000)
        return QString::number(n);
    QString text;
    bool gap = false;
    const int places[] = {1000, 100, 10, 1};
    const QChar units[] = {QChar(u'千'), QChar(u'百'), QChar(u'十'), QChar()};
    for (int i = 0; i < 4; ++i) {
        const int digit = n / places[i] % 10;
        if (digit == 0) {
            gap = !text.isEmpty();
            continue;
        }
        if (gap)
            text += QChar(u'零');
        gap = false;
        // "十五", not "一十五", when the tens lead.
        if (!(i == 2 && digit == 1 && text.isEmpty()))
            text += Digits()[digit];
        if (!units[i].isNull())
            text += units[i];
    }
    return text;
}

QString ChineseNumerals::EraYear(int n) {
    return n == 1 ? QStringLiteral("元") : Number(n);
}

QString ChineseNumerals::LunarDay(int n) {
    if (n >= 1 && n <= 10)
        return QStringLiteral("初") + Number(n);
    if (n > 20 && n < 30)
        return QStringLiteral("廿") + Digits()[n - 20];
    return Number(n);
}
