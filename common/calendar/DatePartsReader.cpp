/*
 * Parses the parts of a date from left to right with one cursor, m_pos, filling the caller's query
 * as it goes. Year, month, day and hour are tried in that order, and a reading counts only if it
 * uses up the whole text. Along the way two flags note Chinese numerals and a plainly numbered day
 * with its mark. Once the parts are read, these flags decide whether a date without an explicit
 * lunar sign is lunar after all. A failed reading can leave the query half filled, so callers
 * start each attempt with a fresh one.
 */
#include "DatePartsReader.h"

#include "ChineseNumerals.h"
#include "GanZhi.h"

#include <QString>

namespace {

const QString& Branches() {
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    return branches;
}

bool IsChinese(QStringView numeral) {
    // The first character stands for the whole run.
    return !numeral.isEmpty() && ChineseNumerals::IsChineseNumeralChar(numeral[0]);
}

// 廿三, 卅: days only the lunar calendar writes so.
bool IsLunarTens(QChar c) {
    return c == QChar(u'廿') || c == QChar(u'念') || c == QChar(u'卅') || c == QChar(u'卌');
}

} // namespace

bool DatePartsReader::IsLunarMark(QStringView text) {
    static const QString first = QStringLiteral("农阴夏旧");
    return text.size() >= kLunarMarkSize && first.contains(text[0]) && text[1] == QChar(u'历');
}

bool DatePartsReader::Read(bool ganZhiYear) {
    if (!ReadYear(ganZhiYear))
        return false;
    if (!AtEnd() && !ReadMonthOnwards())
        return false;
    SettleCalendar();
    return true;
}

bool DatePartsReader::ReadWithoutYear() {
    return !AtEnd() && ReadMonthOnwards();
}

QChar DatePartsReader::Peek(qsizetype ahead) const {
    // Past the end this gives a null character, which equals none of the characters looked for, so
    // callers need no bounds check.
    return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : QChar();
}

bool DatePartsReader::Take(QChar c) {
    if (Peek() != c)
        return false;
    ++m_pos;
    return true;
}

bool DatePartsReader::Take(QStringView text) {
    if (!m_text.mid(m_pos).startsWith(text))
        return false;
    m_pos += text.size();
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
        // Zero is refused along with -1, as 0 in the query means that no year number was given.
        if (m_query.year <= 0)
            return false;
    }
    // 天宝十四载: the years of 天宝 were called 载.
    if (!Take(QChar(u'年')) && !Take(QChar(u'载')))
        return AtEnd();
    // A year already given as 干支 does not take a second one.
    if (m_query.yearGanZhi < 0)
        ReadYearGanZhi();
    if (IsLunarMark(m_text.mid(m_pos))) {
        m_pos += kLunarMarkSize;
        m_query.lunar = true;
    }
    return true;
}

void DatePartsReader::ReadYearGanZhi() {
    const qsizetype start = m_pos;
    Take(QStringView(u"岁次"));
    m_query.yearGanZhi = ReadGanZhi();
    if (m_query.yearGanZhi < 0)
        m_pos = start; // 岁次 without a 干支 is left unread, and so refused
    else
        Take(QChar(u'年'));
}

bool DatePartsReader::ReadMonthOnwards() {
    if (!ReadMonth())
        return false;
    if (AtEnd())
        return true;
    if (!ReadDay())
        return false;
    return (AtEnd() || ReadHour()) && AtEnd();
}

bool DatePartsReader::ReadMonth() {
    if (Take(QChar(u'闰')) || Take(QChar(u'閏')))
        m_query.leap = m_query.lunar = true;
    // 景初三年后十二月, the second twelfth month of 239.
    const QString later = Take(QChar(u'后')) ? QStringLiteral("后") : QString();
    if (Peek() == QChar(u'建') && Branches().contains(Peek(1))) {
        // 761–762 named the months after the 斗建: 建子月 ….
        m_query.month = QString(Peek(1));
        m_query.lunar = true;
        m_pos += 2;
    } else if (Take(QChar(u'元'))) {
        // 元月 is the first month of either calendar.
        m_query.month = ChineseNumerals::Number(1);
    } else if (Take(QChar(u'正'))) {
        m_query.month = QStringLiteral("正");
        m_query.lunar = true;
    } else if (Take(QChar(u'冬'))) {
        m_query.month = ChineseNumerals::Number(11);
        m_query.lunar = true;
    } else if (Take(QChar(u'腊'))) {
        m_query.month = QStringLiteral("腊");
        m_query.lunar = true;
    } else {
        const QStringView written = NumeralRun();
        const int month = ChineseNumerals::Parse(written);
        // An empty run parses as -1 and fails the range here; after 后 only 12 passes.
        if (month < 1 || month > 12 || (!later.isEmpty() && month != 12))
            return false;
        m_chineseNumerals = IsChinese(written);
        // Digits and numerals end up in one spelling, so 10月 is stored as 十.
        m_query.month = later + ChineseNumerals::Number(month);
    }
    return Take(QChar(u'月'));
}

bool DatePartsReader::ReadDay() {
    bool lunarStyle = true;
    if (const int index = ReadGanZhi(); index >= 0) {
        m_query.dayGanZhi = index;
    } else {
        const bool early = Take(QChar(u'初'));
        // Peeked, not taken, since 廿 is itself part of the number read next.
        lunarStyle = early || IsLunarTens(Peek());
        const QStringView written = NumeralRun();
        m_query.day = ChineseNumerals::Parse(written);
        // 初 goes with 1 to 10 only: 初十 passes, while 初十一 gives 11 and is refused.
        if (m_query.day < 1 || m_query.day > 31 || (early && m_query.day > 10))
            return false;
        const bool dayMark = Take(QChar(u'日')) || Take(QChar(u'号'));
        // 廿三日 ends in 日 but stays lunar, so the mark counts only after a plain number such as 十日.
        m_gregorianDay = dayMark && !lunarStyle;
        m_chineseNumerals = m_chineseNumerals || IsChinese(written);
    }
    m_query.lunar = m_query.lunar || lunarStyle;
    return true;
}

bool DatePartsReader::ReadHour() {
    // 辰时, 午时三刻, 子刻.
    const QChar branch = Peek();
    if (!Branches().contains(branch) || (Peek(1) != QChar(u'时') && Peek(1) != QChar(u'刻')))
        return false;
    m_pos += 2;
    m_query.hour = branch + QStringLiteral("时");
    // 子刻 ends here and is stored as 子时; only 时 may be followed by quarters.
    if (m_text[m_pos - 1] == QChar(u'刻'))
        return true;
    // One to seven quarters, one character: the numerals of the hour tell
    // nothing of the calendar.
    const int quarter = ChineseNumerals::Parse(m_text.mid(m_pos, 1));
    if (quarter >= 1 && quarter <= 7 && Peek(1) == QChar(u'刻')) {
        m_query.hour += ChineseNumerals::Number(quarter) + QChar(u'刻');
        m_pos += 2;
    }
    return true;
}

void DatePartsReader::SettleCalendar() {
    // 十月一日 has a marked day, so it is not made lunar; 十月一 lacks the mark, so its Chinese numerals
    // make it lunar; 10月1 is in digits and stays as it was. A year alone has no month and is left
    // untouched.
    if (!m_query.lunar && !m_query.month.isEmpty() && m_chineseNumerals && !m_gregorianDay)
        m_query.lunar = true;
}
