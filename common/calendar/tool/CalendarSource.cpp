/*
 * Reads four tab-separated tables into one `CalendarData`. `ForEachRow` opens and splits each file
 * and hands every row to a lambda in `CalendarSource::Read`, which checks the fields, narrows them
 * and appends a record. All four tables share one `NamePool`, so a name found in several of them
 * is stored once and records refer to it by index. The first file or row that fails ends the
 * reading, and nothing is returned.
 */
#include "CalendarSource.h"

#include "GanZhi.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <functional>

namespace {

// Gives each distinct name an index into `data.names`, in order of first use. The pool knows only
// the names it added itself, so it must start with an empty list, and nothing else may add to or
// reorder that list while it is in use.
class NamePool {
public:
    explicit NamePool(CalendarData& data) : m_data(data) {}
    uint16_t Of(const QString& name) {
        const auto found = m_indexes.constFind(name);
        if (found != m_indexes.constEnd())
            return *found;
        const auto index = static_cast<uint16_t>(m_data.names.size());
        m_data.names.push_back(name);
        m_indexes.insert(name, index);
        return index;
    }

private:
    // Held by reference, so the data must outlive the pool.
    CalendarData& m_data;
    QHash<QString, uint16_t> m_indexes;
};

// Calls `row` for every line after the header, split at tabs; false, with
// `error` set, when the file is missing or a row is refused.
bool ForEachRow(const QString& path, qsizetype columns,
                const std::function<bool(const QStringList&)>& row, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Starts at 1 to pass over the header. Empty lines are skipped, which also covers the empty
    // piece that `split` yields after a final newline.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        // The column count is tested first, so a `row` callback can index its fields without
        // checking the size.
        if (fields.size() != columns || !row(fields)) {
            error = QStringLiteral("%1:%2: a row that does not fit").arg(path).arg(i + 1);
            return false;
        }
    }
    return true;
}

// Both bounds are inclusive. `value` is written even when the text is refused (0 if it is no
// number), so use it only after a true result.
bool ToInt(const QString& text, int low, int high, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

} // namespace

std::optional<CalendarData> CalendarSource::Read(const QString& months, const QString& aliases,
                                                 const QString& lunarMonths,
                                                 const QString& eraYears, QString& error) {
    CalendarData data;
    NamePool names(data);
    // The && chain stops at the first table that fails, so `error` describes that one and no later
    // table is opened.
    const bool read =
        ForEachRow(
            months, 13,
            [&](const QStringList& f) {
                MonthPiece p;
                int year = 0;
                int month = 0;
                int leap = 0;
                int first = 0;
                int last = 0;
                int firstDay = 0;
                const int ganZhi = GanZhi::IndexOf(f[11]);
                // The order matters: `first` must be parsed before it serves as the lower bound of
                // `last`. A piece may run from `first` to `first` + 255, and the 1 << 30 limit
                // keeps that sum within an int. The other limits make sure the casts below lose
                // nothing.
                if (!ToInt(f[4], 1, 65535, year) || !ToInt(f[5], 1, 12, month) ||
                    !ToInt(f[6], 0, 1, leap) || !ToInt(f[8], 0, 1 << 30, first) ||
                    !ToInt(f[9], first, first + 255, last) || !ToInt(f[10], 1, 30, firstDay) ||
                    ganZhi < 0 || (f[12] != QLatin1String("S") && f[12] != QLatin1String("P")))
                    return false;
                p.dynasty = names.Of(f[0]);
                p.emperor = names.Of(f[1]);
                p.era = names.Of(f[2]);
                p.eraTraditional = names.Of(f[3]);
                p.yearOfEra = static_cast<uint16_t>(year);
                p.month = static_cast<uint8_t>(month);
                p.leap = leap == 1;
                p.label = names.Of(f[7]);
                p.firstJdn = first;
                p.lastJdn = last;
                p.firstDay = static_cast<uint8_t>(firstDay);
                p.yearGanZhi = static_cast<uint8_t>(ganZhi);
                p.proleptic = f[12] == QLatin1String("P");
                data.pieces.push_back(p);
                return true;
            },
            error) &&
        ForEachRow(
            aliases, 6,
            [&](const QStringList& f) {
                // Only columns 0, 2 and 5 are kept, and a row is refused only for its column
                // count.
                data.aliases.push_back({names.Of(f[0]), names.Of(f[2]), names.Of(f[5])});
                return true;
            },
            error) &&
        ForEachRow(
            lunarMonths, 6,
            [&](const QStringList& f) {
                LunarMonth m;
                int year = 0;
                int month = 0;
                int leap = 0;
                int first = 0;
                int days = 0;
                // 32767 is the largest value of the int16_t year, and a lunar month has 29 or 30
                // days.
                if (!ToInt(f[0], 1, 32767, year) || !ToInt(f[1], 1, 12, month) ||
                    !ToInt(f[2], 0, 1, leap) || !ToInt(f[3], 0, 1 << 30, first) ||
                    !ToInt(f[4], 29, 30, days))
                    return false;
                m.lunarYear = static_cast<int16_t>(year);
                m.month = static_cast<uint8_t>(month);
                m.leap = leap == 1;
                m.firstJdn = first;
                m.days = static_cast<uint8_t>(days);
                data.lunarMonths.push_back(m);
                return true;
            },
            error) &&
        ForEachRow(
            eraYears, 4,
            [&](const QStringList& f) {
                int first = 0;
                int last = 0;
                // `last` may equal `first`, for a range of a single year.
                if (!ToInt(f[2], 1, 32767, first) || !ToInt(f[3], first, 32767, last))
                    return false;
                data.eraYears.push_back({names.Of(f[0]), names.Of(f[1]),
                                         static_cast<int16_t>(first), static_cast<int16_t>(last)});
                return true;
            },
            error);
    // Whatever was read before the failure is dropped with `data`, so a caller never gets half a
    // calendar.
    if (!read)
        return std::nullopt;
    return data;
}
