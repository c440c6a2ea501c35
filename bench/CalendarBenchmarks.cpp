// Every day from 25 to 1912 through the day tables both ways: named in
// every regime in force, each name turned back into its day.

#include "CalendarBenchmarks.h"

#include "EraConverter.h"
#include "MonthTable.h"
#include "PlainMonthSearch.h"
#include "WesternCalendar.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// The day tables the build packed; none when they cannot be read.
const MonthTable* Table() {
    // Loaded once, on the first call, and a failed load is remembered as well: each case then sees
    // null and skips itself. The pointer stays valid until the process ends.
    static const std::optional<MonthTable> table = MonthTable::Load(QStringLiteral(CALENDAR_FILE));
    return table ? &*table : nullptr;
}

// Both ends are included, about 689,000 days in all. The first date is read as Julian because the
// Gregorian reckoning only begins in 1582.
const int32_t kFirstDay = WesternCalendar::JdnOf({25, 1, 1}, WesternReckoning::Julian);
const int32_t kLastDay = WesternCalendar::JdnOf({1912, 2, 17}, WesternReckoning::Gregorian);

void BM_CalendarDays_Converter(benchmark::State& state) {
    if (Table() == nullptr) {
        state.SkipWithError("the calendar file cannot be read");
        return;
    }
    const EraConverter eras(*Table());
    std::vector<EraDay> days;
    int64_t names = 0;
    for (auto _ : state) {
        // Set back in each round, so the counter shows the names of one pass however many rounds
        // are run.
        names = 0;
        for (int32_t jdn = kFirstDay; jdn <= kLastDay; ++jdn) {
            // Emptied but not freed: the vector lives outside the loops so that its storage is
            // reused from day to day.
            days.clear();
            eras.DatesOn(jdn, days);
            for (const EraDay& day : days)
                if (eras.JdnOf(day) != jdn) {
                    // One wrong name ends the case, so a time is reported only for a conversion
                    // that works both ways.
                    state.SkipWithError("a name does not come back as its day");
                    return;
                }
            names += static_cast<int64_t>(days.size());
        }
    }
    state.counters["names"] = static_cast<double>(names);
}

void BM_CalendarDays_BinarySearch(benchmark::State& state) {
    if (Table() == nullptr) {
        state.SkipWithError("the calendar file cannot be read");
        return;
    }
    // Built outside the timed loop, like the converter above. The loops of both cases must stay
    // alike, with the same days and the same check, or the ratio would compare unequal work.
    const PlainMonthSearch search(*Table());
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

// The strings are the function names as registered; setting a unit adds nothing to them.
const std::vector<RatioReporter::Pair>& CalendarBenchmarkRatios() {
    static const std::vector<RatioReporter::Pair> goals = {
        {"days 25-1912 both ways vs binary search", "BM_CalendarDays_Converter",
         "BM_CalendarDays_BinarySearch", 3},
    };
    return goals;
}
