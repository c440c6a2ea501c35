#pragma once

#include "MonthTable.h"

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

// The day tables as plain sorted arrays: the pieces by first day for the
// way in, and by (regime, era, ruler, year, month) for the way back, each
// found by a binary search.  The yardstick for what the converter costs.
class PlainMonthSearch {
    // The ruler is part of the name: 唐 上元 was the era of two.
    using Key = std::tuple<int, uint16_t, uint16_t, uint16_t, uint16_t>;

public:
    explicit PlainMonthSearch(const MonthTable& table);

    // Appends (piece, day of the month) for every piece holding `jdn`.
    void NamesOn(int32_t jdn, std::vector<std::pair<int, int>>& names) const;
    // The day `day` of the month of `piece`'s name, or -1.
    [[nodiscard]] int32_t DayOf(int piece, int day) const;

private:
    [[nodiscard]] Key KeyOf(int piece) const;

    const MonthTable& m_table;
    std::vector<int> m_byDay;
    std::vector<int32_t> m_firstDays;
    std::vector<std::pair<Key, int>> m_byName;
};
