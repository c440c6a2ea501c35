#pragma once

#include <QString>
#include <QStringView>

// Numbers as Chinese dates write them: "三十", "二百六十八", "廿三", "一九四九",
// or ASCII digits.
class ChineseNumerals {
public:
    // Largest number read; longer texts are no date's year, month or day.
    static constexpr int kLargest = 99999;

    // The number `text` spells, or -1 when it spells none.
    [[nodiscard]] static int Parse(QStringView text);
    // True when `c` may be part of a number Parse reads.
    [[nodiscard]] static bool IsNumeralChar(QChar c);
    // True when `c` is a Chinese numeral character (not an ASCII digit).
    [[nodiscard]] static bool IsChineseNumeralChar(QChar c);

    // "十", "三十", "一百零五" (positive `n` below 10000).
    [[nodiscard]] static QString Number(int n);
    // The year of an era: "元" for 1, else Number.
    [[nodiscard]] static QString EraYear(int n);
    // The day of a lunar month: "初一" … "初十", "十一" … "二十", "廿一" … "三十".
    [[nodiscard]] static QString LunarDay(int n);
};
