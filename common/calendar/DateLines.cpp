/*
 * Formats a conversion as text, one line per answer. The direction decides the shape: names of a
 * Western day get only that day's 干支, while Chinese dates are followed by the Western day or the
 * pair of days they span. Western dates are written in the calendar in force on the day itself.
 */
#include "DateLines.h"

#include "GanZhi.h"
#include "WesternCalendar.h"

QString DateLines::Day(int32_t jdn) {
    const WesternReckoning reckoning = WesternCalendar::InForce(jdn);
    QString text = WesternCalendar::Iso(WesternCalendar::DateOf(jdn, reckoning));
    if (reckoning == WesternReckoning::Julian)
        text += QStringLiteral(" 儒略历 (格里历 %1)")
                    .arg(WesternCalendar::Iso(
                        WesternCalendar::DateOf(jdn, WesternReckoning::Gregorian)));
    else
        text += QStringLiteral(" 格里历");
    return text +
           QStringLiteral(" %1日 %2").arg(GanZhi::Name(GanZhi::OfDay(jdn)), GanZhi::Weekday(jdn));
}

QStringList DateLines::Of(const DateConversion& conversion) {
    QStringList lines;
    for (const DateAnswer& answer : conversion.answers) {
        const QString name = conversion.hour.isEmpty()
                                 ? answer.name
                                 : answer.name + QLatin1Char(' ') + conversion.hour;
        // Tested before the range, because these answers also cover a single day and would
        // otherwise print as an equation.
        if (conversion.toChinese)
            lines << QStringLiteral("%1 %2日").arg(name,
                                                   GanZhi::Name(GanZhi::OfDay(answer.firstJdn)));
        else if (answer.firstJdn == answer.lastJdn)
            lines << QStringLiteral("%1 = %2").arg(name, Day(answer.firstJdn));
        else
            lines << QStringLiteral("%1 = %2 至 %3")
                         .arg(name, Day(answer.firstJdn), Day(answer.lastJdn));
    }
    return lines;
}
