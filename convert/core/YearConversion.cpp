/*
 * Converts between AD years and era years and returns finished answer lines as code-page text.
 * ErasOfYear parses and range-checks the year, then scans the era table up to 1911 or uses the two
 * fixed modern eras after it. YearsOfEra goes the other way, counting forward from an era's first
 * year. Both take the stem and branch from SexagenaryName and the fixed wording from Texts.
 */
#include "YearConversion.h"

#include "CodePage.h"
#include "DecimalPrefix.h"
#include "EraTable.h"

#include <algorithm>
#include <array>

const char kYearRangeMessage[] = "数据输入不对或者超出查询范围(公元25年~2050年)，请检查!";

namespace {

struct ModernEra {
    int first;
    int last;
    const char* name; // UTF-8
};

constexpr ModernEra kModernEras[] = {{1912, 1949, "民国"}, {1950, kLastQueryYear, "共和国"}};
// Must stay one below the first modern era's start, or the years between would get no answer from
// either source.
constexpr int kLastTableYear = 1911;

template <size_t N> std::array<QByteArray, N> Encoded(const std::array<const char*, N>& utf8) {
    std::array<QByteArray, N> bytes;
    for (size_t i = 0; i < N; ++i)
        bytes[i] = codepage::FromUtf8(utf8[i]);
    return bytes;
}

// The fixed pieces of the answer lines, in the code page.
struct LineTexts {
    QByteArray ad = codepage::FromUtf8("公元");
    QByteArray year = codepage::FromUtf8("年");
    QByteArray yearArrow = codepage::FromUtf8("年---->");
    QByteArray yearOpen = codepage::FromUtf8("年(");
    QByteArray yearClose = codepage::FromUtf8("年)");
    QByteArray yearCloseArrowAd = codepage::FromUtf8("年)---->公元");
};

// Encoded on the first call and shared by later ones.
const LineTexts& Texts() {
    static const LineTexts texts;
    return texts;
}

// A C++ remainder takes the sign of the dividend, so the divisor is added back to keep the result
// in 0..divisor-1. For AD 3, -1 becomes 9 with divisor 10 and 11 with divisor 12.
int64_t Modulo(int64_t value, int64_t divisor) {
    return ((value % divisor) + divisor) % divisor;
}

// "公元%d年---->%s年(%s%d年)"
QByteArray YearLine(int64_t year, const QByteArray& eraText, int64_t yearOfEra) {
    const LineTexts& t = Texts();
    return t.ad + QByteArray::number(year) + t.yearArrow + SexagenaryName(year) + t.yearOpen +
           eraText + QByteArray::number(yearOfEra) + t.yearClose;
}

// The dynasty's name up to its first ASCII "(", unless the name starts with it.
QByteArray DynastyPart(const QByteArray& dynasty) {
    const qsizetype paren = codepage::FindMark(dynasty, "(");
    return paren > 0 ? dynasty.left(paren) : dynasty;
}

std::vector<QByteArray> TableErasOfYear(const EraTable& table, int year) {
    std::vector<QByteArray> lines;
    // Eras may overlap, so the scan goes on after a match. An era whose last year is below its
    // first matches no year.
    for (const EraRecord& era : table.eras) {
        if (era.dynasty == kNoDynasty || year < era.firstYear || year > era.lastYear)
            continue;
        const QByteArray eraText = DynastyPart(table.DynastyName(era.dynasty)) + era.name;
        lines.push_back(YearLine(year, eraText, int64_t{year} - era.firstYear + 1));
    }
    return lines;
}

} // namespace

CodePageText SexagenaryName(int64_t year) {
    static const auto stems =
        Encoded<10>({"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"});
    static const auto branches =
        Encoded<12>({"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"});
    // AD 4 has index 0 in both cycles. AD 25 gives k = 21, hence stem 1 (乙) and branch 9 (酉).
    const int64_t k = year - 4;
    return stems[static_cast<size_t>(Modulo(k, 10))] + branches[static_cast<size_t>(Modulo(k, 12))];
}

std::vector<CodePageText> YearsOfEra(const CodePageText& eraName, int32_t firstYear,
                                     int32_t yearCount) {
    std::vector<CodePageText> lines;
    const int32_t count = std::min(yearCount, kMaxEraYears);
    const LineTexts& t = Texts();
    for (int32_t n = 1; n <= count; ++n) {
        // Summed in 64 bits, because a first year near the 32-bit maximum would overflow.
        const int64_t year = int64_t{firstYear} + n - 1;
        lines.push_back(SexagenaryName(year) + t.yearOpen + eraName + QByteArray::number(n) +
                        t.yearCloseArrowAd + QByteArray::number(year) + t.year);
    }
    return lines;
}

CodePageText EraNameOfRow(const CodePageText& text) {
    return codepage::CutToBytes(text, kEraNameBytes);
}

YearAnswer ErasOfYear(const EraTable& table, QByteArrayView text) {
    const int32_t year = DecimalPrefix(text);
    // Text without digits parses as 0 and is refused here too.
    if (year < kFirstQueryYear || year > kLastQueryYear)
        return {};
    if (year <= kLastTableYear)
        return {true, TableErasOfYear(table, year)};
    // The two spans join without a gap, so a year that gets here finds its era: 1949 is 民国38年,
    // 1950 is 共和国1年.
    for (const ModernEra& era : kModernEras)
        if (year >= era.first && year <= era.last)
            return {true, {YearLine(year, codepage::FromUtf8(era.name), year - era.first + 1)}};
    return {true, {}};
}
