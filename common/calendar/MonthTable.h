#pragma once

#include "CalendarData.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

// An era as one regime used it: the consecutive pieces of that regime
// under one era name, their years never counted again from the start.  A name a regime used twice
// (唐 上元, 元 至元) is two runs; a ruler who kept his predecessor's era stays in the same run.
struct EraRun {
    int regime = 0;
    uint16_t era = 0;     // index into CalendarData::names
    uint16_t emperor = 0; // of the first piece
    int firstPiece = 0;
    int endPiece = 0; // one past the last
};

// The calendar data with what finding a day needs: the regimes (two 吴 are
// two regimes), the era runs by name, month lengths and a day index.
class MonthTable {
public:
    // No piece is longer than a month: the pieces holding a day all begin
    // fewer than this many days before it.
    static constexpr int32_t kLongestPiece = 30;

    explicit MonthTable(CalendarData data);
    // The table of the calendar file at `path`, or nothing when it cannot
    // be read.
    [[nodiscard]] static std::optional<MonthTable> Load(const QString& path);

    [[nodiscard]] const CalendarData& Data() const { return m_data; }
    [[nodiscard]] const MonthPiece& Piece(int index) const { return m_data.pieces[index]; }
    [[nodiscard]] const QString& Name(uint16_t index) const { return m_data.names[index]; }

    [[nodiscard]] int RegimeOf(int piece) const { return m_runs[m_runOfPiece[piece]].regime; }
    [[nodiscard]] int RunOf(int piece) const { return m_runOfPiece[piece]; }
    [[nodiscard]] const QString& RegimeName(int regime) const;
    [[nodiscard]] bool IsRegimeName(const QString& text) const;

    [[nodiscard]] const EraRun& Run(int index) const { return m_runs[index]; }
    // The name a run is written with: its era, or in the times without an
    // era name the ruler (元 太宗元年).
    [[nodiscard]] const QString& EraName(int run) const;
    // "（无年号）", "（失年号）": the table's mark of a time without an era name.
    [[nodiscard]] static bool IsNamelessEra(const QString& era);
    // Runs of the era written `name` (the table's spelling or another one),
    // in table order; none for a name no regime used.
    [[nodiscard]] std::vector<int> RunsNamed(const QString& name) const;
    // The longest era name, in characters.
    [[nodiscard]] int LongestEraName() const { return m_longestEraName; }

    // The first day of the lunar month `piece` belongs to, and the month's
    // number of days.
    [[nodiscard]] int32_t MonthStart(int piece) const;
    [[nodiscard]] int MonthDays(int piece) const { return m_monthDays[piece]; }

    // Calls `visit(piece)` for every piece holding `jdn`, latest beginning
    // first.
    template <typename Visit> void ForEachPieceOn(int32_t jdn, Visit visit) const {
        const int32_t* begin = m_firstDays.data();
        const int32_t* it = std::upper_bound(begin, begin + m_firstDays.size(), jdn);
        while (it != begin && *(it - 1) > jdn - kLongestPiece) {
            --it;
            const int piece = m_piecesByDay[static_cast<size_t>(it - begin)];
            const MonthPiece& p = m_data.pieces[piece];
            if (p.lastJdn >= jdn)
                visit(piece);
        }
    }
    // The modern month holding `jdn`, or -1 outside 1912-02-18 … 2100.
    [[nodiscard]] int LunarMonthOn(int32_t jdn) const;

private:
    void IndexRegimesAndRuns();
    void IndexMonthDays();
    void IndexDays();
    void IndexNames();

    CalendarData m_data;
    std::vector<int> m_runOfPiece;
    std::vector<uint16_t> m_regimeNames;
    std::vector<EraRun> m_runs;
    QHash<QString, std::vector<int>> m_runsByName;
    int m_longestEraName = 0;
    std::vector<uint8_t> m_monthDays;
    // Pieces by first day, with the first days beside them for the search.
    std::vector<int> m_piecesByDay;
    std::vector<int32_t> m_firstDays;
};
