/*
 * Reads numbers written in ASCII digits or Chinese numerals and spells numbers in Chinese. Parse
 * picks one of three readers by the first character and by whether a unit such as 十 occurs; each
 * returns -1 for text it cannot read. In the other direction Spelled builds the text, and the
 * small numbers that dates use come from tables filled at first use.
 */
#include "ChineseNumerals.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by the digit's value, so the order of the characters matters.
const QString& Digits() {
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    return digits;
}

bool IsUnit(QChar c) {
    switch (c.unicode()) {
    case u'十':
    case u'百':
    case u'千':
    case u'廿':
    case u'念':
    case u'卅':
    case u'卌':
    case u'拾':
    case u'佰':
    case u'仟': return true;
    default: return false;
    }
}

// With the capital forms of contracts and some family books: 壹贰叁 … 拾佰仟.
int DigitOf(QChar c) {
    switch (c.unicode()) {
    case u'〇':
    case u'零': return 0;
    case u'一':
    case u'壹': return 1;
    case u'二':
    case u'贰':
    case u'两': return 2;
    case u'三':
    case u'叁':
    case u'参': return 3;
    case u'四':
    case u'肆': return 4;
    case u'五':
    case u'伍': return 5;
    case u'六':
    case u'陆': return 6;
    case u'七':
    case u'柒': return 7;
    case u'八':
    case u'捌': return 8;
    case u'九':
    case u'玖': return 9;
    default: return -1;
    }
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

// The limit is tested after each digit, so a long number is refused before it can grow further. A
// Chinese numeral among the digits gives -1.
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
        // 两 means two only as a count before a unit, so it is no digit of a year or the like.
        if (digit < 0 || c == QChar(u'两'))
            return -1;
        n = n * 10 + digit;
        if (n > ChineseNumerals::kLargest)
            return -1;
    }
    return n;
}

// 廿 (or 念, as some books write it), 卅 and 卌: twenty, thirty and forty
// in one character.
int TensOf(QChar c) {
    switch (c.unicode()) {
    case u'廿':
    case u'念': return 20;
    case u'卅': return 30;
    case u'卌': return 40;
    default: return 0;
    }
}

// "二百六十八", "十五", "廿三": digits multiplied by the unit after them.
int Positional(QStringView text) {
    int total = 0;
    int digit = -1;
    for (QChar written : text) {
        const QChar c = UnitOf(written);
        const int value = DigitOf(c);
        if (value >= 0) {
            // A waiting zero may be replaced, which lets 一百零五 read as 105.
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
            // A unit without a digit counts once: 十五 is 10 + 5.
            total += (digit < 0 ? 1 : digit) * unit;
        } else if (const int tens = TensOf(c); digit <= 0 && tens > 0) {
            total += tens;
        } else {
            return -1;
        }
        digit = -1;
    }
    return total + (digit < 0 ? 0 : digit);
}

// "十", "三十", "一百零五" (positive `n` below 10000).
QString Spelled(int n) {
    QString text;
    bool gap = false;
    const int places[] = {1000, 100, 10, 1};
    const QChar units[] = {QChar(u'千'), QChar(u'百'), QChar(u'十'), QChar()};
    for (int i = 0; i < 4; ++i) {
        const int digit = n / places[i] % 10;
        if (digit == 0) {
            // A zero is only noted here and written once a later digit follows: 1005 becomes 一千零五
            // with a single 零, and 100 ends as 一百 with none. Leading zeros leave no gap.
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

// Days 1 to 10 take 初 and 21 to 29 take 廿, as in 廿三; 11 to 20 and 30 are spelled as plain numbers.
QString SpelledLunarDay(int n) {
    if (n >= 1 && n <= 10)
        return QStringLiteral("初") + Spelled(n);
    if (n > 20 && n < 30)
        return QStringLiteral("廿") + Digits()[n - 20];
    return ChineseNumerals::Number(n);
}

// Dates name the same few numbers over and over: spelled once, they are
// shared by every name made of them.
template <int kCount, QString (*spell)(int)> const QString& Cached(int n) {
    static const std::array<QString, kCount> spelled = [] {
        std::array<QString, kCount> all;
        for (int i = 1; i < kCount; ++i)
            all[i] = spell(i);
        return all;
    }();
    return spelled[n];
}

} // namespace

bool ChineseNumerals::IsChineseNumeralChar(QChar c) {
    return DigitOf(c) >= 0 || IsUnit(c);
}

bool ChineseNumerals::IsNumeralChar(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || IsChineseNumeralChar(c);
}

int ChineseNumerals::Parse(QStringView text) {
    // Empty text has to be refused before its first character is looked at.
    if (text.isEmpty() || text.size() > 8)
        return -1;
    if (text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'))
        return AsciiNumber(text);
    const bool hasUnit = std::any_of(text.begin(), text.end(), IsUnit);
    return hasUnit ? Positional(text) : DigitByDigit(text);
}

QString ChineseNumerals::Number(int n) {
    // Zero, negative numbers and those with five digits or more fall outside Spelled's four places
    // and are given in ASCII digits.
    if (n <= 0 || n >= 10000)
        return QString::number(n);
    return n < 100 ? Cached<100, Spelled>(n) : Spelled(n);
}

QString ChineseNumerals::EraYear(int n) {
    // The first year of an era is called 元, not 一.
    return n == 1 ? QStringLiteral("元") : Number(n);
}

QString ChineseNumerals::LunarDay(int n) {
    // Days outside 1 to 30 bypass the table, whose last index is 30.
    return n >= 1 && n <= 30 ? Cached<31, SpelledLunarDay>(n) : SpelledLunarDay(n);
}
