#include "MonthTable.h"

#include "CalendarFile.h"

#include <algorithm>
#include <numeric>

MonthTable::MonthTable(CalendarData data) : m_data(std::move(data)) {
    IndexRegimesAndRuns();
    IndexMonthDays();
    IndexDays();
    IndexNames();
}

std::optional<MonthTable> MonthTable::Load(const QString& path) {
    std::optional<CalendarData> data = CalendarFile::Load(path);
    if (!data)
        return std::nullopt;
    return MonthTable(std::move(*data));
}

const QString& MonthTable::RegimeName(int regime) const {
    return m_data.names[m_regimeNames[regime]];
}

bool MonthTable::IsRegimeName(const QString& text) const {
    return std::any_of(m_regimeNames.begin(), m_regimeNames.end(),
                       [&](uint16_t name) { return m_data.names[name] == text; });
}

std::vector<int> MonthTable::RunsNamed(const QString& name) const {
    return m_runsByName.value(name);
}

int32_t MonthTable::MonthStart(int piece) const {
    const MonthPiece& p = Piece(piece);
    return p.firstJdn - p.firstDay + 1;
}

void MonthTable::IndexRegimesAndRuns() {
    const auto count = static_cast<int>(m_data.pieces.size());
    m_runOfPiece.resize(count);
    for (int i = 0; i < count; ++i) {
        const MonthPiece& piece = m_data.pieces[i];
        const bool newRegime = i == 0 || piece.dynasty != m_data.pieces[i - 1].dynasty;
        if (newRegime)
            m_regimeNames.push_back(piece.dynasty);
        const int regime = static_cast<int>(m_regimeNames.size()) - 1;
        // A count that starts again is another run, and so is each ruler of
        // the times without an era name (蒙古, 西魏), counted one by one.
        if (newRegime || piece.era != m_runs.back().era ||
            piece.yearOfEra < m_data.pieces[i - 1].yearOfEra ||
            (IsNamelessEra(Name(piece.era)) && piece.emperor != m_data.pieces[i - 1].emperor))
            m_runs.push_back({regime, piece.era, piece.emperor, i, i});
        m_runs.back().endPiece = i + 1;
        m_runOfPiece[i] = static_cast<int>(m_runs.size()) - 1;
    }
}

void MonthTable::IndexMonthDays() {
    // A month ends where the regime's next month begins; the last month of
    // a regime, or one before a gap in its record, ends with its pieces.
    const auto count = static_cast<int>(m_data.pieces.size());
    m_monthDays.assign(count, 30);
    int first = 0;
    while (first < count) {
        const int32_t start = MonthStart(first);
        int end = first;
        int32_t lastDay = 0;
        while (end < count && RegimeOf(end) == RegimeOf(first) && MonthStart(end) == start) {
            lastDay = std::max(lastDay, Piece(end).lastJdn);
            ++end;
        }
        int32_t days = lastDay - start + 1;
        if (end < count && RegimeOf(end) == RegimeOf(first) && MonthStart(end) - start <= 30)
            days = MonthStart(end) - start;
        else
            days = std::clamp(days, 29, 30);
        std::fill(m_monthDays.begin() + first, m_monthDays.begin() + end,
                  static_cast<uint8_t>(days));
        first = end;
    }
}

void MonthTable::IndexDays() {
    m_piecesByDay.resize(m_data.pieces.size());
    std::iota(m_piecesByDay.begin(), m_piecesByDay.end(), 0);
    std::stable_sort(m_piecesByDay.begin(), m_piecesByDay.end(), [&](int a, int b) {
        return m_data.pieces[a].firstJdn < m_data.pieces[b].firstJdn;
    });
    m_firstDays.reserve(m_piecesByDay.size());
    for (int piece : m_piecesByDay)
        m_firstDays.push_back(m_data.pieces[piece].firstJdn);
}

bool MonthTable::IsNamelessEra(const QString& era) {
    return era.startsWith(QChar(u'（'));
}

const QString& MonthTable::EraName(int run) const {
    const EraRun& r = m_runs[run];
    return Name(IsNamelessEra(Name(r.era)) ? r.emperor : r.era);
}

void MonthTable::IndexNames() {
    for (int i = 0; i < static_cast<int>(m_runs.size()); ++i) {
        const QString& name = EraName(i);
        std::vector<int>& runs = m_runsByName[name];
        runs.push_back(i);
        m_longestEraName = std::max(m_longestEraName, static_cast<int>(name.size()));
    }
    for (const EraAlias& alias : m_data.aliases) {
        const QString& spelling = Name(alias.alias);
        std::vector<int>& runs = m_runsByName[spelling];
        for (int i = 0; i < static_cast<int>(m_runs.size()); ++i) {
            const EraRun& run = m_runs[i];
            if (run.era == alias.era && m_regimeNames[run.regime] == alias.dynasty &&
                std::find(runs.begin(), runs.end(), i) == runs.end())
                runs.push_back(i);
        }
        std::sort(runs.begin(), runs.end());
        m_longestEraName = std::max(m_longestEraName, static_cast<int>(spelling.size()));
    }
}

int MonthTable::LunarMonthOn(int32_t jdn) const {
    const std::vector<LunarMonth>& months = m_data.lunarMonths;
    auto it = std::upper_bound(months.begin(), months.end(), jdn,
                               [](int32_t day, const LunarMonth& m) { return day < m.firstJdn; });
    if (it == months.begin())
        return -1;
    --it;
    if (jdn >= it->firstJdn + it->days)
        return -1;
    return static_cast<int>(it - months.begin());
}
