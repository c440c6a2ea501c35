#pragma once

#include "CalendarData.h"
#include "ReadingForm.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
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
    // How the date reader writes texts before it reads them.
    [[nodiscard]] const ReadingForm& Reading() const { return m_reading; }
    [[nodiscard]] const MonthPiece& Piece(int index) const { return m_data.pieces[index]; }
    [[nodiscard]] const QString& Name(uint16_t index) const { return m_data.names[index]; }

    [[nodiscard]] int RegimeOf(int piece) const { return m_runs[m_runOfPiece[piece]].regime; }
    [[nodiscard]] int RunOf(int piece) const { return m_runOfPiece[piece]; }
    [[nodiscard]] const QString& RegimeName(int regime) const;
    // Both look a name up as the table spells it and as the date reader
    // reads it (乾 read as 干).
    [[nodiscard]] bool IsRegimeName(QStringView text) const;
    [[nodiscard]] bool IsRegimeNamed(int regime, QStringView name) const;
    // How the table spells the regime written `name` ("后赵" for "後趙");
    // empty for a name no regime has.
    [[nodiscard]] QString RegimeSpelling(const QString& name) const;

    [[nodiscard]] const EraRun& Run(int index) const { return m_runs[index]; }
    [[nodiscard]] int RunCount() const { return static_cast<int>(m_runs.size()); }
    // How many years the era table gives the era of `run` in its regime,
    // when some of them have no months here; 0 when the months are whole.
    [[nodiscard]] int ListedYearCount(int run) const;
    // The name a run is written with: its era, or in the times without an
    // era name the ruler (元 太宗元年).
    [[nodiscard]] const QString& EraName(int run) const;
    // "（无年号）", "（失年号）": the table's mark of a time without an era name.
    [[nodiscard]] static bool IsNamelessEra(const QString& era);
    // Runs of the era written `name` (the table's spelling or another one),
    // in table order; none for a name no regime used.
    [[nodiscard]] std::span<const int> RunsNamed(QStringView name) const;
    // How the table spells the era written `name` ("乾隆" for "干隆" as read,
    // an alias as it stands); empty for a name no regime used.
    [[nodiscard]] QString EraSpelling(QStringView name) const;
    // The longest era or regime name, in characters, of those that begin
    // with `first` in any of their spellings; 0 when none does.
    [[nodiscard]] int LongestEraNameFrom(QChar first) const {
        return m_longestEraFrom[first.unicode()];
    }
    [[nodiscard]] int LongestRegimeNameFrom(QChar first) const {
        return m_longestRegimeFrom[first.unicode()];
    }
    [[nodiscard]] int LongestEmperorNameFrom(QChar first) const {
        return m_longestEmperorFrom[first.unicode()];
    }
    // A ruler's temple or posthumous name (高宗), as the table or the reader
    // spells it.
    [[nodiscard]] bool IsEmperorName(QStringView text) const;
    // True when a ruler of that name reigned in any piece of `run`.
    [[nodiscard]] bool IsRunOfEmperor(int run, QStringView name) const;

    // The first day of the lunar month `piece` belongs to, and the month's
    // number of days.
    [[nodiscard]] int32_t MonthStart(int piece) const {
        const MonthPiece& p = Piece(piece);
        return p.firstJdn - p.firstDay + 1;
    }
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
    ReadingForm m_reading;
    std::vector<int> m_runOfPiece;
    std::vector<uint16_t> m_regimeNames;
    std::vector<EraRun> m_runs;
    // Each regime's name as the date reader reads it, and every regime name
    // in both spellings.
    std::vector<QString> m_regimeReadNames;
    QSet<QString> m_regimeSpellings;
    struct NamedRuns {
        QString spelling;
        std::vector<int> runs;
    };
    [[nodiscard]] const NamedRuns* Named(QStringView name) const;
    // Every era under each of its spellings.
    QHash<QString, NamedRuns> m_runsByName;
    // By first character: most names looked up are no name at all, and
    // most of them are told by their first character.
    std::vector<uint8_t> m_longestEraFrom;
    std::vector<uint8_t> m_longestRegimeFrom;
    QSet<QString> m_emperorSpellings;
    // By regime name and era name (indexes into CalendarData::names).
    QHash<uint32_t, int> m_listedYearCounts;
    std::vector<uint8_t> m_longestEmperorFrom;
    std::vector<uint8_t> m_monthDays;
    // Pieces by first day, with the first days beside them for the search.
    std::vector<int> m_piecesByDay;
    std::vector<int32_t> m_firstDays;
};
