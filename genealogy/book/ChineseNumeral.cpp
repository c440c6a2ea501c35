/*
 * Writes numbers in Chinese numerals and builds generation headings, marks and birth-order words
 * from them. ChineseNumeral splits numbers above 9999 at 万 and calls itself on both parts; the
 * other functions set characters around its result, return it as it is or choose a fixed word.
 */
#include "ChineseNumeral.h"

namespace {

const QString kDigits = QStringLiteral("零一二三四五六七八九");
const QString kUnits = QStringLiteral("千百十");

} // namespace

QString ChineseNumeral(int n) {
    if (n > 9999 && n <= 99999999) {
        // 一万零五, 十二万三千: the ten thousands, then the rest.
        const int rest = n % 10000;
        // The part before 万 is at most 9999, so the recursion goes one level deep.
        QString text = ChineseNumeral(n / 10000) + u'万';
        if (rest == 0)
            return text;
        if (rest < 1000)
            text += kDigits[0];
        // 一十 after 零: 一万零一十五.
        if (rest >= 10 && rest < 20)
            text += kDigits[1];
        return text + ChineseNumeral(rest);
    }
    if (n < 1 || n > 9999)
        return QString::number(n);
    const int places[] = {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
    QString text;
    bool zeroPending = false;
    for (int i = 0; i < 4; ++i) {
        const int digit = places[i];
        if (digit == 0) {
            // A run of zeros inside gives one 零, written before the next nonzero digit; trailing
            // zeros write nothing: 1005 is 一千零五, 100 is 一百.
            zeroPending = !text.isEmpty();
            continue;
        }
        if (zeroPending)
            text += kDigits[0];
        zeroPending = false;
        // 十二, not 一十二, when ten is the highest place.
        if (!(i == 2 && digit == 1 && text.isEmpty()))
            text += kDigits[digit];
        if (i < 3)
            text += kUnits[i];
    }
    return text;
}

QString GenerationHeading(int generation) {
    return QStringLiteral("第%1世").arg(ChineseNumeral(generation));
}

QString GenerationRange(int first, int last) {
    if (first <= 0)
        return {};
    if (first == last)
        return GenerationHeading(first);
    return QStringLiteral("%1至%2").arg(GenerationHeading(first), GenerationHeading(last));
}

QString GenerationMark(int generation) {
    return QStringLiteral("%1世").arg(ChineseNumeral(generation));
}

QString BirthOrder(int rank, int count) {
    // Tested before the rank, so an only son is 独, not 长.
    if (count == 1)
        return QStringLiteral("独");
    if (rank == 1)
        return QStringLiteral("长");
    if (rank == 2)
        return QStringLiteral("次");
    return ChineseNumeral(rank);
}
