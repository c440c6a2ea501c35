#pragma once

#include "CodePage.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

class EraTable;

// The AD years a query may ask about, both ends included.
inline constexpr int kFirstQueryYear = 25;
inline constexpr int kLastQueryYear = 2050;
// Longest era name the years list is built from, in bytes.
inline constexpr qsizetype kEraNameBytes = 49;
// Most years one era lists; a longer span can only be a typing error in the
// era file, and listing it would exhaust memory.
inline constexpr int kMaxEraYears = 10000;

// Shown for a query outside kFirstQueryYear..kLastQueryYear or not a number (UTF-8).
extern const char kYearRangeMessage[];

// Stem and branch of AD `year` as two characters of code-page text.  The
// cycle runs on before AD 4 as well (AD 3 is 癸亥).
[[nodiscard]] CodePageText SexagenaryName(int64_t year);

// One line per year of the era named `eraName` (code-page text) whose first
// AD year is `firstYear`, first year first, such as
// "乙酉年(建武1年)---->公元25年"; none when `yearCount` is not positive, at
// most kMaxEraYears.  Lines are code-page text.
[[nodiscard]] std::vector<CodePageText> YearsOfEra(const CodePageText& eraName, int32_t firstYear,
                                                   int32_t yearCount);

// `text` cut to at most kEraNameBytes bytes, between characters.
[[nodiscard]] CodePageText EraNameOfRow(const CodePageText& text);

struct YearAnswer {
    bool inRange = false;            // false: show kYearRangeMessage and change nothing
    std::vector<CodePageText> lines; // possibly none
};

// The eras current in the AD year at the start of `text` (ASCII digits;
// leading white space skipped), in table order, such as
// "公元25年---->乙酉年(东汉建武1年)"; "民国" and "共和国" from 1912 on.
// Eras that precede every dynasty header are not listed.
[[nodiscard]] YearAnswer ErasOfYear(const EraTable& table, QByteArrayView text);
