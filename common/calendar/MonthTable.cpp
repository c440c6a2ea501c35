/*
 * Builds, once, the lookup tables that date conversion searches, from the calendar data handed
 * over. The pieces are first cut into regimes and era runs; month lengths, a day index and the
 * name tables follow. Lengths and names read the runs, so the order of calls in the constructor
 * matters. Afterwards the lookups just read: a written name leads to runs, a run to its pieces, a
 * day number to the pieces or the modern month holding it. Names are kept both as the table spells
 * them and in the reading form, so a name in either form is found directly.
 */
#include "MonthTable.h"

#include "CalendarFile.h"

#include <QHash>

#include <algorithm>
#include <numeric>

// m_reading is built from m_data, not from the parameter, which has been moved from by then; this
// relies on m_data being declared before m_reading.
MonthTable::MonthTable(CalendarData data) : m_data(std::move(data)), m_reading(m_data.simplified) {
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

// A regime number is a position in table order, not a name index, so two regimes that share a name
// have two numbers and one text. The number is not checked against the range.
const QString& MonthTable::RegimeName(int regime) const {
    return m_data.names[m_regimeNames[regime]];
}

namespace {

// A key to look `text` up with that copies nothing: names are looked up
// for every piece of every date read.
QString KeyOf(QStringView text) {
    // The key borrows the caller's characters, so it serves for a lookup and must not be stored:
    // it would dangle once the text is gone.
    return QString::fromRawData(text.data(), text.size());
}

} // namespace

bool MonthTable::IsRegimeName(QStringView text) const {
    return m_regimeSpellings.contains(KeyOf(text));
}

bool MonthTable::IsEmperorName(QStringView text) const {
    return m_emperorSpellings.contains(KeyOf(text));
}

bool MonthTable::IsRunOfEmperor(int run, QStringView name) const {
    const EraRun& r = m_runs[run];
    // A run can pass from one ruler to the next while EraRun::emperor keeps just the first, so the
    // pieces themselves are asked.
    for (int i = r.firstPiece; i < r.endPiece; ++i) {
        const QString& emperor = Name(m_data.pieces[i].emperor);
        if (emperor == name || m_reading.Of(emperor) == name)
            return true;
    }
    return false;
}

// Compares without converting: a name in traditional characters has to go through the reading form
// first, as RegimeSpelling does.
bool MonthTable::IsRegimeNamed(int regime, QStringView name) const {
    return RegimeName(regime) == name || m_regimeReadNames[regime] == name;
}

// The pointer reaches into m_runsByName and is null for an unknown name. An insertion into the
// hash may invalidate it, so IndexNames is done with it before adding a name.
const MonthTable::NamedRuns* MonthTable::Named(QStringView name) const {
    const auto it = m_runsByName.constFind(KeyOf(name));
    return it == m_runsByName.cend() ? nullptr : &*it;
}

std::span<const int> MonthTable::RunsNamed(QStringView name) const {
    const NamedRuns* named = Named(name);
    return named ? std::span<const int>(named->runs) : std::span<const int>();
}

QString MonthTable::RegimeSpelling(const QString& name) const {
    const QString read = m_reading.Of(name);
    for (size_t regime = 0; regime < m_regimeReadNames.size(); ++regime) {
        if (IsRegimeNamed(int(regime), name) || IsRegimeNamed(int(regime), read))
            return RegimeName(int(regime));
    }
    return {};
}

QString MonthTable::EraSpelling(QStringView name) const {
    const NamedRuns* named = Named(name);
    return named ? named->spelling : QString();
}

int MonthTable::ListedYearCount(int run) const {
    const EraRun& r = m_runs[run];
    // Both halves of the key are 16-bit name indexes, so they fit side by side in 32 bits;
    // IndexNames packs them the same way.
    return m_listedYearCounts.value(uint32_t{m_regimeNames[r.regime]} << 16 | r.era, 0);
}

void MonthTable::IndexRegimesAndRuns() {
    const auto count = static_cast<int>(m_data.pieces.size());
    m_runOfPiece.resize(count);
    for (int i = 0; i < count; ++i) {
        const MonthPiece& piece = m_data.pieces[i];
        // True for the first piece, which keeps the tests below from reaching for a piece or a run
        // before it.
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
        // The piece at `first` meets these conditions itself, so `end` moves on at least once and
        // the outer loop terminates.
        while (end < count && RegimeOf(end) == RegimeOf(first) && MonthStart(end) == start) {
            lastDay = std::max(lastDay, Piece(end).lastJdn);
            ++end;
        }
        int32_t days = lastDay - start + 1;
        // Month starts at 1000 and 1029 give 29 days. A next start more than 30 days away means a
        // gap, and then the days covered count, held to 29 or 30: a record that stops on the 20th
        // gives 29.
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
    // Every start of every program that converts days builds this index:
    // a stable radix sort of the first day's distance from the earliest,
    // with the piece beside it in one number, eleven bits a pass, takes
    // linear time and reads memory in order, where a comparison sort of
    // the 50,000 pieces took most of a command-line start.
    const std::vector<MonthPiece>& pieces = m_data.pieces;
    // An empty range has no smallest element to dereference below.
    if (pieces.empty())
        return;
    const int32_t earliest = std::min_element(pieces.begin(), pieces.end(),
                                              [](const MonthPiece& a, const MonthPiece& b) {
                                                  return a.firstJdn < b.firstJdn;
                                              })
                                 ->firstJdn;
    std::vector<uint64_t> keys(pieces.size());
    uint32_t widest = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto distance = uint32_t(pieces[i].firstJdn - earliest);
        widest = std::max(widest, distance);
        // Distance in the high half, piece index in the low half. Keys start in index order and
        // the passes are stable, so pieces beginning on the same day stay in table order.
        keys[i] = uint64_t{distance} << 32 | i;
    }
    constexpr int kBits = 11;
    constexpr uint64_t kMask = (1U << kBits) - 1;
    std::vector<uint64_t> sorted(keys.size());
    // The pass at 32 runs even when all distances are 0; further ones run while the widest
    // distance has bits left. A widest distance of 700,000 takes two passes, since it is 341 after
    // 11 bits and 0 after 22.
    for (int shift = 32; shift == 32 || (widest >> (shift - 32)) != 0; shift += kBits) {
        // Counts go one slot up, so after the running sum a digit's slot holds how many keys have
        // a smaller digit. Digits 0, 0, 2 give 0, 2, 2, 3: the key with digit 2 goes to place 2.
        std::vector<int> starts(kMask + 2, 0);
        for (const uint64_t key : keys)
            ++starts[(key >> shift & kMask) + 1];
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (const uint64_t key : keys)
            sorted[size_t(starts[key >> shift & kMask]++)] = key;
        keys.swap(sorted);
    }
    m_piecesByDay.reserve(keys.size());
    m_firstDays.reserve(keys.size());
    // Both vectors are filled in step, because ForEachPieceOn finds a place in m_firstDays and
    // reads the piece at the same place.
    for (const uint64_t key : keys) {
        m_piecesByDay.push_back(int(key & 0xFFFFFFFFU));
        m_firstDays.push_back(earliest + int32_t(key >> 32));
    }
}

bool MonthTable::IsNamelessEra(const QString& era) {
    return era.startsWith(QChar(u'（'));
}

const QString& MonthTable::EraName(int run) const {
    const EraRun& r = m_runs[run];
    // The first piece's ruler is enough here, because IndexRegimesAndRuns starts a new run at each
    // change of ruler in nameless times.
    return Name(IsNamelessEra(Name(r.era)) ? r.emperor : r.era);
}

void MonthTable::IndexNames() {
    // The eras' own names go in before the aliases, whose check below asks what a regime already
    // uses.
    for (int i = 0; i < static_cast<int>(m_runs.size()); ++i) {
        NamedRuns& named = m_runsByName[EraName(i)];
        named.spelling = EraName(i);
        named.runs.push_back(i);
    }
    // Another spelling never stands for another era of the same regime: 北魏
    // had a 永兴 of its own, whatever else was once written so.
    const auto regimeUsesName = [&](uint16_t dynasty, const QString& name) {
        const NamedRuns* own = Named(name);
        return own && std::any_of(own->runs.begin(), own->runs.end(), [&](int run) {
                   return m_regimeNames[m_runs[run].regime] == dynasty;
               });
    };
    for (const EraAlias& alias : m_data.aliases) {
        const QString& spelling = Name(alias.alias);
        // Aliases added in earlier rounds count as well, so when a regime has one spelling for two
        // eras, the first alias keeps it.
        if (regimeUsesName(alias.dynasty, spelling))
            continue;
        NamedRuns& named = m_runsByName[spelling];
        named.spelling = spelling;
        for (int i = 0; i < static_cast<int>(m_runs.size()); ++i) {
            const EraRun& run = m_runs[i];
            if (run.era == alias.era && m_regimeNames[run.regime] == alias.dynasty)
                named.runs.push_back(i);
        }
    }
    // RunsNamed promises table order, which an alias breaks by appending a run of an earlier
    // regime behind later ones.
    for (NamedRuns& named : m_runsByName) {
        std::sort(named.runs.begin(), named.runs.end());
        named.runs.erase(std::unique(named.runs.begin(), named.runs.end()), named.runs.end());
    }
    // The spelling the reader reads is a name of the same runs.
    for (const QString& spelling : m_runsByName.keys()) {
        const QString read = m_reading.Of(spelling);
        if (!m_runsByName.contains(read))
            m_runsByName.insert(read, m_runsByName.value(spelling));
    }
    for (uint16_t name : m_regimeNames) {
        m_regimeReadNames.push_back(m_reading.Of(Name(name)));
        m_regimeSpellings.insert(Name(name));
        m_regimeSpellings.insert(m_regimeReadNames.back());
    }
    const auto longestFrom = [](const QList<QString>& names) {
        std::vector<uint8_t> longest(0x10000, 0);
        for (const QString& name : names) {
            // One slot for each UTF-16 unit lets a QChar index the vector unchecked. The clamp
            // keeps the larger length, capped at 255 to fit a byte; an empty name adds 0 to slot
            // 0.
            uint8_t& most = longest[name.isEmpty() ? 0 : name.front().unicode()];
            most = static_cast<uint8_t>(std::clamp<qsizetype>(name.size(), most, 0xFF));
        }
        return longest;
    };
    for (const ListedEraYears& years : m_data.eraYears)
        m_listedYearCounts.insert(uint32_t{years.dynasty} << 16 | years.era,
                                  years.lastYear - years.firstYear + 1);
    // By name index: every piece names its ruler, and a start reads them all.
    std::vector<bool> seen(m_data.names.size(), false);
    for (const MonthPiece& piece : m_data.pieces) {
        if (seen[piece.emperor])
            continue;
        seen[piece.emperor] = true;
        m_emperorSpellings.insert(Name(piece.emperor));
        m_emperorSpellings.insert(m_reading.Of(Name(piece.emperor)));
    }
    // These come last because they must cover the aliases and read forms added above; a length too
    // short would make the reader miss a name.
    m_longestEraFrom = longestFrom(m_runsByName.keys());
    m_longestEmperorFrom = longestFrom(m_emperorSpellings.values());
    m_longestRegimeFrom = longestFrom(m_regimeSpellings.values());
}

int MonthTable::LunarMonthOn(int32_t jdn) const {
    const std::vector<LunarMonth>& months = m_data.lunarMonths;
    // Finds the first month beginning after `jdn` and steps back one, which needs the months in
    // order of first day.
    auto it = std::upper_bound(months.begin(), months.end(), jdn,
                               [](int32_t day, const LunarMonth& m) { return day < m.firstJdn; });
    if (it == months.begin())
        return -1;
    --it;
    // The end is exclusive: a month of 29 days from 1000 holds 1000 to 1028.
    if (jdn >= it->firstJdn + it->days)
        return -1;
    return static_cast<int>(it - months.begin());
}
