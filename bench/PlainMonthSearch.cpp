/*
 * Looks days up both ways by binary search over arrays sorted once in the constructor: a day
 * number to the pieces holding it, and a piece's name with a day back to a day number. The arrays
 * hold piece indices, so each lookup still reads the table, which must outlive this object.
 */
#include "PlainMonthSearch.h"

#include <algorithm>
#include <numeric>

PlainMonthSearch::PlainMonthSearch(const MonthTable& table) : m_table(table) {
    const auto count = static_cast<int>(table.Data().pieces.size());
    m_byDay.resize(count);
    std::iota(m_byDay.begin(), m_byDay.end(), 0);
    std::stable_sort(m_byDay.begin(), m_byDay.end(), [&](int a, int b) {
        return table.Piece(a).firstJdn < table.Piece(b).firstJdn;
    });
    for (int piece : m_byDay)
        m_firstDays.push_back(table.Piece(piece).firstJdn);
    for (int piece = 0; piece < count; ++piece)
        m_byName.push_back({KeyOf(piece), piece});
    std::sort(m_byName.begin(), m_byName.end());
}

void PlainMonthSearch::NamesOn(int32_t jdn, std::vector<std::pair<int, int>>& names) const {
    auto it = std::upper_bound(m_firstDays.begin(), m_firstDays.end(), jdn);
    // Pieces may overlap, so earlier starts are tried too, down to the longest span a piece may
    // have.
    while (it != m_firstDays.begin() && *(it - 1) > jdn - MonthTable::kLongestPiece) {
        --it;
        const int piece = m_byDay[static_cast<size_t>(it - m_firstDays.begin())];
        const MonthPiece& p = m_table.Piece(piece);
        if (p.lastJdn >= jdn)
            names.push_back({piece, jdn - p.firstJdn + p.firstDay});
    }
}

int32_t PlainMonthSearch::DayOf(int piece, int day) const {
    const Key key = KeyOf(piece);
    // Index 0 sorts before any other piece of the same name. Where several share it, the first
    // whose range holds the day wins.
    auto it = std::lower_bound(m_byName.begin(), m_byName.end(), std::pair<Key, int>{key, 0});
    for (; it != m_byName.end() && it->first == key; ++it) {
        const MonthPiece& p = m_table.Piece(it->second);
        const int32_t jdn = p.firstJdn + day - p.firstDay;
        if (jdn >= p.firstJdn && jdn <= p.lastJdn)
            return jdn;
    }
    return -1;
}

PlainMonthSearch::Key PlainMonthSearch::KeyOf(int piece) const {
    const MonthPiece& p = m_table.Piece(piece);
    return {m_table.RegimeOf(piece), p.era, p.emperor, p.yearOfEra, p.label};
}
