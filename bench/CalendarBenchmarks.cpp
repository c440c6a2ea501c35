// Every day from 25 to 1912 through the day tables both ways: named in
// every regime in force, each name turned back into its day.

#include "CalendarBenchmarks.h"

#include "EraConverter.h"
#include "MonthTable.h"
#include "WesternCalendar.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <tuple>
#include <vector>

namespace {

const MonthTable& Table() {
    static const std::optional<MonthTable> table = MonthTable::Load(QStringLiteral(CALENDAR_FILE));
    return *table;
}

const int32_t kFirstDay = WesternCalendar::JdnOf({25, 1, 1}, WesternReckoning::Julian);
const int32_t kLastDay = WesternCalendar::JdnOf({1912, 2, 17}, WesternReckoning::Gregorian);

void BM_CalendarDays_Converter(benchmark::State& state) {
    if (Table().Data().pieces.empty()) {
        state.SkipWithError("the calendar file cannot be read");
        return;
    }
    const EraConverter eras(Table());
    std::vector<EraDay> days;
    int64_t names = 0;
    for (auto _ : state) {
        names = 0;
        for (int32_t jdn = kFirstDay; jdn <= kLastDay; ++jdn) {
            days.clear();
            eras.DatesOn(jdn, days);
            for (const EraDay& day : days)
                if (eras.JdnOf(day) != jdn) {
                    state.SkipWithError("a name does not come back as its day");
                    return;
                }
            names += static_cast<int64_t>(days.size());
        }
    }
    state.counters["names"] = static_cast<double>(names);
}

// The same table as plain sorted arrays: the pieces by first day for the
// way in, and by (regime, era, year, month) for the way back, each found
// by a binary search.
class PlainMonthSearch {
    // The ruler is part of the name: 唐 上元 was the era of two.
    using Key = std::tuple<int, uint16_t, uint16_t, uint16_t, uint16_t>;

public:
    explicit PlainMonthSearch(const MonthTable& table) : m_table(table) {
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

    // Appends (piece, day of the month) for every piece holding `jdn`.
    void NamesOn(int32_t jdn, std::vector<std::pair<int, int>>& names) const {
        auto it = std::upper_bound(m_firstDays.begin(), m_firstDays.end(), jdn);
        while (it != m_firstDays.begin() && *(it - 1) > jdn - MonthTable::kLongestPiece) {
            --it;
            const int piece = m_byDay[static_cast<size_t>(it - m_firstDays.begin())];
            const MonthPiece& p = m_table.Piece(piece);
            if (p.lastJdn >= jdn)
                names.push_back({piece, jdn - p.firstJdn + p.firstDay});
        }
    }

    int32_t DayOf(int piece, int day) const {
        const Key key = KeyOf(piece);
        auto it = std::lower_bound(m_byName.begin(), m_byName.end(), std::pair<Key, int>{key, 0});
        for (; it != m_byName.end() && it->first == key; ++it) {
            const MonthPiece& p = m_table.Piece(it->second);
            const int32_t jdn = p.firstJdn + day - p.firstDay;
            if (jdn >= p.firstJdn && jdn <= p.lastJdn)
                return jdn;
        }
        return -1;
    }

private:
    Key KeyOf(int piece) const {
        const MonthPiece& p = m_table.Piece(piece);
        return {m_table.RegimeOf(piece), p.era, p.emperor, p.yearOfEra, p.label};
    }

    const MonthTable& m_table;
    std::vector<int> m_byDay;
    std::vector<int32_t> m_firstDays;
    std::vector<std::pair<Key, int>> m_byName;
};

void BM_CalendarDays_BinarySearch(benchmark::State& state) {
    if (Table().Data().pieces.empty()) {
        state.SkipWithError("the calendar file cannot be read");
        return;
    }
    const PlainMonthSearch search(Table());
    std::vector<std::pair<int, int>> names;
    int64_t count = 0;
    for (auto _ : state) {
        count = 0;
        for (int32_t jdn = kFirstDay; jdn <= kLastDay; ++jdn) {
            names.clear();
            search.NamesOn(jdn, names);
            for (const auto& [piece, day] : names)
                if (search.DayOf(piece, day) != jdn) {
                    state.SkipWithError("a name does not come back as its day");
                    return;
                }
            count += static_cast<int64_t>(names.size());
        }
    }
    state.counters["names"] = static_cast<double>(count);
}

} // namespace

BENCHMARK(BM_CalendarDays_Converter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarDays_BinarySearch)->Unit(benchmark::kMillisecond);

const std::vector<RatioReporter::Pair>& CalendarBenchmarkRatios() {
    static const std::vector<RatioReporter::Pair> goals = {
        {"days 25-1912 both ways vs binary search", "BM_CalendarDays_Converter",
         "BM_CalendarDays_BinarySearch", 3},
    };
    return goals;
}
