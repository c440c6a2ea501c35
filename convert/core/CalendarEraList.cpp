/*
 * Writes era lines for the regimes of the month table that `listed` lacks. A first pass gathers
 * each regime's eras with their AD years; a second writes them, since every line is headed by the
 * regime's whole span, known only once all its eras are gathered.
 */
#include "CalendarEraList.h"

#include "MonthTable.h"
#include "WesternCalendar.h"

#include <QStringBuilder>

#include <map>
#include <vector>

namespace {

int YearOf(int32_t jdn) {
    return WesternCalendar::DateOf(jdn, WesternCalendar::InForce(jdn)).year;
}

struct EraYears {
    int run = 0;
    int first = 0;
    int last = 0;
};

} // namespace

QStringList ErasOfUnlistedRegimes(const MonthTable& table, const QSet<QString>& listed) {
    // Regimes in table order, each with its eras in force.
    std::map<int, std::vector<EraYears>> eras;
    for (int run = 0; run < table.RunCount(); ++run) {
        const EraRun& r = table.Run(run);
        if (listed.contains(table.RegimeName(r.regime)))
            continue;
        EraYears years{run, 0, 0};
        for (int i = r.firstPiece; i < r.endPiece; ++i) {
            const MonthPiece& piece = table.Piece(i);
            if (piece.proleptic)
                continue;
            // 0 stands for no piece in force yet, so the first such piece sets the start while
            // each later one moves the end.
            years.first = years.first == 0 ? YearOf(piece.firstJdn) : years.first;
            years.last = YearOf(piece.lastJdn);
        }
        if (years.first != 0)
            eras[r.regime].push_back(years);
    }
    QStringList lines;
    for (const auto& [regime, runs] : eras) {
        // Takes the span from the first and last era gathered, so a regime's runs must come in
        // order of time.
        const QString name = table.RegimeName(regime) % u'(' % QString::number(runs.front().first) %
                             u'-' % QString::number(runs.back().last) % u')';
        // Both end years count: an era from 384 to 385 touches 2.
        for (const EraYears& era : runs)
            lines << name % u'|' % table.EraName(era.run) % u'|' % QString::number(era.first) %
                         u'|' % QString::number(era.last - era.first + 1);
    }
    return lines;
}
