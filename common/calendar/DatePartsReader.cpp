/*
 * Walks the text once from left to right, filling the query as it goes. Read calls the year, month
 * and day steps in that order; each moves the shared position m_pos past what it took and leaves
 * the rest to the next. A failed read may leave the query partly filled, so the caller must
 * discard it.
 */
#include "DatePartsReader.h"

#include "ChineseNumerals.h"
#include "GanZhi.h"

#include <QString>

namespace {

bool IsChinese(QStringView numeral) {
    return !numeral.isEmpty() && ChineseNumerals::IsChineseNumeralChar(numeral[0]);
}

} // namespace

bool DatePartsReader::Read(bool ganZhiYear) {
    if (!ReadYear(ganZhiYear))
        return false;
    if (AtEnd())
        return true;
    if (!ReadMonth())
        return false;
    if (AtEnd())
        return true;
    return ReadDay() && AtEnd();
}

QChar DatePartsReader::Peek(qsizetype ahead) const {
    // Past the end this is a null character, which equals none of the characters looked for, so
    // Take needs no end check.
    return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : QChar();
}

bool DatePartsReader::Take(QChar c) {
    if (Peek() != c)
        return false;
    ++m_pos;
    return true;
}

QStringView DatePartsReader::NumeralRun() {
    const qsizetype start = m_pos;
    while (!AtEnd() && ChineseNumerals::IsNumeralChar(Peek()))
        ++m_pos;
    return m_text.mid(start, m_pos - start);
}

int DatePartsReader::ReadGanZhi() {
    const int index = GanZhi::IndexOf(m_text.mid(m_pos, 2));
    // The position moves only on a hit, so a miss lets the caller try a numeral at the same place.
    if (index >= 0)
        m_pos += 2;
    return index;
}

bool DatePartsReader::ReadYear(bool ganZhiYear) {
    if (Take(QChar(u'元'))) {
        m_query.year = 1;
    } else if (const int index = ganZhiYear ? ReadGanZhi() : -1; index >= 0) {
        m_query.yearGanZhi = index;
    } else {
        m_query.year = ChineseNumerals::Parse(NumeralRun());
        if (m_query.year <= 0)
            return false;
    }
    // 年 may be missing only when the text ends with the year, as in 三十.
    return Take(QChar(u'年')) || AtEnd();
}

bool DatePartsReader::ReadMonth() {
    if (Take(QChar(u'闰')) || Take(QChar(u'閏')))
        m_query.leap = m_query.lunar = true;
    // 景初三年后十二月, the second twelfth month of 239.
    const QString later = Take(QChar(u'后')) ? QStringLiteral("后") : QString();
    static const QString named = QStringLiteral("正冬腊");
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    if (Peek() == QChar(u'建') && branches.contains(Peek(1))) {
        // 761–762 named the months after the 斗建: 建子月 ….
        m_query.month = QString(Peek(1));
        m_query.lunar = true;
        m_pos += 2;
    } else if (named.contains(Peek())) {
        const char16_t month = Peek().unicode();
        m_query.month = month == u'冬'   ? QStringLiteral("十一")
                        : month == u'正' ? QStringLiteral("正")
                                         : QStringLiteral("腊");
        m_query.lunar = true;
        ++m_pos;
    } else {
        const QStringView written = NumeralRun();
        const int month = ChineseNumerals::Parse(written);
        if (month < 1 || month > 12)
            return false;
        // Digits and numerals end up spelled alike, 12 as 十二, so the month has one form however it
        // was written; 后 is kept in front.
        m_query.month = later + ChineseNumerals::Number(month);
        m_query.lunar = m_query.lunar || IsChinese(written);
    }
    return Take(QChar(u'月'));
}

bool DatePartsReader::ReadDay() {
    if (const int index = ReadGanZhi(); index >= 0) {
        m_query.dayGanZhi = index;
        m_query.lunar = true;
    } else {
        const bool early = Take(QChar(u'初'));
        const QStringView written = NumeralRun();
        m_query.day = ChineseNumerals::Parse(written);
        // 初 goes only with 1 to 10, so 初五 passes and 初十五 does not.
        if (m_query.day < 1 || m_query.day > 31 || (early && m_query.day > 10))
            return false;
        m_query.lunar = m_query.lunar || early || IsChinese(written);
    }
    // Either word may be absent; the AtEnd check in Read refuses anything left over.
    if (!Take(QChar(u'日')))
        Take(QChar(u'号'));
    return true;
}
